// The floor's panels and controls: the one-touch presets, the break's lock, the Shift key, the
// options, the integrated-program buttons, program mode with its step panels, the sheet data
// and clearing memories.
#include "factory/forms/FloorPanels.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/CoreTest.h"
#include "core/DataLayer.h"
#include "core/OfficeHooks.h"
#include "factory/FloorRobot.h"
#include "factory/Line.h"
#include "factory/OrderTestKit.h"
#include "factory/Orders.h"
#include "factory/Roster.h"
#include "support/BoxRecorder.h"
#include "support/ManualTicks.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/ScrollBar.h"
#include "ui/StdControls.h"
#include "ui/testing/TestDriver.h"

namespace {

namespace fs = std::filesystem;

// A day of two folds on machines 1 and 2, with two robots; it records what it is asked.
class FakeDay : public FloorDayLink {
 public:
  int LoopState() override { return loopState; }
  // Only a running loop (0) moves to 1. A loop already in state 2 keeps it, though the request is
  // still counted.
  void RequestPause() override {
    ++pauseRequests;
    if (loopState == 0) loopState = 1;
  }
  void Command(DayCommand c) override { commands.push_back(c); }
  bool IsAskingBack() override { return askingBack; }
  std::int32_t MachinePace() override { return 7; }
  void DropNoTouch(bool flag) override { drops.push_back(flag); }
  void ProgramModeChanged(bool on) override { modeChanges.push_back(on); }
  void GameSpeedChanged(int p) override { gameSpeed = p; }
  int RobotCount() override { return static_cast<int>(robots.size()); }
  // The index is not checked, so it must lie from 0 to RobotCount() - 1.
  TPatDt* Robot(int i) override { return robots[static_cast<std::size_t>(i)].get(); }
  Tal_sg* Line() override { return line.get(); }
  const Tsg_chu* Order() override { return order.get(); }
  // Machines 1 and 2 carry the fold of the same number, and 0 means that the machine has no fold.
  // The sheet data test relies on this to see column 3 hidden.
  int FoldOnMachine(int c) override { return c <= 2 ? c : 0; }
  std::int32_t LotsRemaining() override { return 2; }
  std::uint8_t ClockHour() override { return 8; }
  std::uint8_t ClockMinute() override { return 0; }
  std::int32_t TickTotal() override { return 0; }
  bool PetUsed() override { return false; }
  void ShowMachineSettings() override { calls.push_back("settings"); }
  // Shares one log with ShowMachineSettings(), so a test can check which came first. The line
  // object is left as it is, and its speed can still be read afterwards.
  void RebuildLine() override { calls.push_back("rebuild"); }

  int loopState = 0;
  int pauseRequests = 0;
  bool askingBack = false;
  int gameSpeed = 0;
  std::vector<DayCommand> commands;
  std::vector<std::string> calls;
  std::vector<bool> drops, modeChanges;
  // The order of these members matters. The order is built from the base and the line from the
  // order, and destruction runs backwards, so the line goes before the order and the order before
  // the base.
  std::unique_ptr<Tjb_chu> base;
  std::unique_ptr<Tsg_chu> order;
  std::unique_ptr<Tal_sg> line;
  std::vector<std::unique_ptr<TPatDt>> robots;
};

// Integrated programs A and C are set; applying one answers `applied`.
class FakePrograms : public IntegratedProgramsLink {
 public:
  bool HasTable() override { return table; }
  void CreateTable(bool) override { table = true; }
  void DropTable() override { table = false; }
  // Buttons 1 and 3 have a program behind them and the others have none, which gives the tests
  // both an enabled and a disabled button.
  bool IsSet(int a) override { return a == 1 || a == 3; }
  void ResetProgram(int) override {}
  void LoadFrom(const TProgramBlock&) override {}
  int Apply(int a, bool setSpeed) override {
    // One number holds both arguments: program 3 with the speed is logged as 30, and program 1
    // without it as 1.
    applies.push_back(a * (setSpeed ? 10 : 1));
    return applied;
  }
  void OpenForm() override {}
  void FreeForm() override {}
  void ShowForm() override {}
  void HideForm() override {}
  bool FormVisible() override { return false; }
  void SetButtonCaption(int, const std::string&) override {}
  void Refresh() override {}
  void UpdateBlock(int) override {}
  void SyncRobot() override {}
  void SetEditing(bool) override {}
  void WindowPlace(std::int32_t&, std::int32_t&) override {}
  void MoveWindow(std::int32_t, std::int32_t) override {}
  bool table = false;
  int applied = 1;
  std::vector<int> applies;
};

class FloorPanelsTest : public core_test::CoreTest {
 protected:
  // The order of the steps matters. The catalogue is loaded before the form is made, the line
  // needs the finished form and order, and the day is filled with its line and robots before the
  // panels are attached to it and told to show them.
  FloorPanelsTest() {
    fs::copy(fs::path(KORVAT_GAME_DIR) / "data", Data(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    EXPECT_FALSE(LoadDataTable(DataCatalogue));
    ui::Screen().SetSize(1024, 768);
    floor_ = std::make_unique<Tkorvat>();
    floor_->BindPlaceTags(2, {1, 2});
    day_.base = std::make_unique<Tjb_chu>(order_test::Even(1, 2, 2, 5));
    day_.order = std::make_unique<Tsg_chu>(*day_.base, 0, 17);
    Ranged<std::uint8_t, 1, 8> holders{}, wear{}, columns{};
    columns[1] = 1;
    columns[2] = 2;
    day_.line = std::make_unique<Tal_sg>(*day_.order, *floor_, holders, wear, columns);
    for (int i = 0; i < 2; ++i) {
      TGareg_Rec r{};
      // Both robots get a chip because the mode panels refuse a robot without one. The chip test
      // takes it away again.
      r.AiChip = 1;
      SetRobotName(r, i == 0 ? "作業ロボ1号" : "運搬ロボ1号");
      day_.robots.push_back(std::make_unique<TPatDt>(r, static_cast<std::uint8_t>(i), 1,
                                                     static_cast<std::uint8_t>(i),
                                                     std::array<std::int16_t, floor_rules::kPoses>{}));
    }
    Panels().AttachDay(day_);
    Panels().AttachPrograms(programs_);
    Panels().ShowRobots();
    floor_->Show();
  }
  // The floor goes first, while the day and the programs its panels are attached to still exist.
  ~FloorPanelsTest() override { floor_.reset(); }

  TFloorPanels& Panels() { return floor_->Panels(); }

  support::ManualTicks ticks_{1000};
  ui::TestDriver driver_;
  // After the driver, which answers boxes itself otherwise.
  testing_support::BoxRecorder boxes_;
  FakeDay day_;
  FakePrograms programs_;
  std::unique_ptr<Tkorvat> floor_;
};

TEST_F(FloorPanelsTest, ARightClickStoresTheSpeedInAPresetAndALeftClickBringsItBack) {
  Tkorvat& f = *floor_;
  // An empty preset reads as 0, shows "-" and has cursor 1. A stored one shows its speed and the
  // default cursor.
  Panels().ClearRatePresets();
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(f.ajstbtn[k]->Caption(), "-");
    EXPECT_EQ(f.ajstbtn[k]->Cursor(), 1);
  }
  f.ScrollBar1->SetPosition(12);
  EXPECT_EQ(f.sktlabel->Caption(), "12");
  // Called with false, SetSpeed() serves as a reader here: the 0 is not applied and the line's
  // present speed comes back.
  EXPECT_EQ(day_.line->SetSpeed(false, 0), 12);
  ASSERT_TRUE(driver_.RightClick(*f.ajstbtn[3]));
  EXPECT_EQ(f.ajstbtn[3]->Caption(), "12");
  EXPECT_EQ(Panels().RatePreset(3), 12);
  EXPECT_EQ(f.ajstbtn[3]->Cursor(), ui::crDefault);

  // The bar is moved away from 12 first. Otherwise neither the empty preset's lack of effect nor
  // the stored preset's return could be told from a bar that never moved.
  f.ScrollBar1->SetPosition(5);
  ASSERT_TRUE(driver_.Click(*f.ajstbtn[1]));  // "-": nothing
  EXPECT_EQ(f.ScrollBar1->Position(), 5);
  ASSERT_TRUE(driver_.Click(*f.ajstbtn[3]));
  EXPECT_EQ(f.ScrollBar1->Position(), 12);
  EXPECT_EQ(day_.line->SetSpeed(false, 0), 12);
  EXPECT_TRUE(f.RadioButton1->Focused()) << "the button hands the focus to the sink";

  // The required pace and the speed labels move the bar too.
  ASSERT_TRUE(driver_.MouseDown("Tkorvat.Panel18", {4, 4}));
  EXPECT_EQ(f.ScrollBar1->Position(), 7);
  ASSERT_TRUE(driver_.MouseDown("Tkorvat.Label3", {2, 2}));
  EXPECT_EQ(f.ScrollBar1->Position(), 20);
  ASSERT_TRUE(driver_.MouseDown("Tkorvat.Label2", {2, 2}));
  EXPECT_EQ(f.ScrollBar1->Position(), 1);
  ASSERT_TRUE(driver_.MouseDown("Tkorvat.Label5", {2, 2}));
  EXPECT_EQ(day_.gameSpeed, 60);
  ASSERT_TRUE(driver_.MouseDown("Tkorvat.Label1", {2, 2}));
  EXPECT_EQ(day_.gameSpeed, -20);
}

TEST_F(FloorPanelsTest, ABreakLocksTheSpeedsPresetsProgramsAndStepsButAMemoryCanStillBeShown) {
  Tkorvat& f = *floor_;
  Panels().SetupMemorySwitch(true);
  Panels().SetRatePreset(2, 9);
  // The speed is set and program mode entered before the lock, so that 4 is the known speed which
  // the break has to preserve.
  f.ScrollBar1->SetPosition(4);
  Panels().SetProgramMode(true);
  Panels().SetEditMode(false);
  EXPECT_TRUE(Panels().EditLocked());
  EXPECT_EQ(f.Panel2->Caption(), "休憩中");
  EXPECT_EQ(f.Panel2->Color(), ui::clRed);
  EXPECT_EQ(f.Panel7->Caption(), "< 登録不可 >");
  EXPECT_TRUE(f.N12->Enabled());
  EXPECT_FALSE(f.N14->Enabled());

  // The results of these clicks are ignored, since a disabled control may refuse input. What
  // counts is that the line's speed, the game speed and the list of applied programs stay
  // unchanged.
  driver_.Click(*f.ajstbtn[2]);
  driver_.MouseDown("Tkorvat.Label3", {2, 2});
  driver_.MouseDown("Tkorvat.Label5", {2, 2});
  driver_.MouseDown("Tkorvat.Panel18", {4, 4});
  driver_.Click(*f.memchbtn[1]);
  driver_.Click(*f.Button1);
  // The bar itself may move during a break, but its value is held back from the machine: the bar
  // stands at 15 and the line stays at 4 until editing is allowed again.
  f.ScrollBar1->SetPosition(15);  // an integrated program fired by a robot's end action
  EXPECT_EQ(day_.line->SetSpeed(false, 0), 4) << "the machine keeps its speed during the break";
  EXPECT_EQ(day_.gameSpeed, 0);
  EXPECT_TRUE(programs_.applies.empty());
  EXPECT_FALSE(f.GroupBox6->Enabled());
  EXPECT_FALSE(f.mempnl[1]->Enabled());

  // A left click on a memory panel switches no robot during a break ...
  ASSERT_TRUE(driver_.Click(*f.submempnl[2]));
  EXPECT_EQ(day_.robots[0]->ActiveMemory, 0);
  // ... but a right click in program mode still shows that memory.
  ASSERT_TRUE(driver_.RightClick(*f.submempnl[3]));
  // Memories are counted from 0 inside and from 1 on screen, so memory 3 is captioned "4". Showing
  // it does not make it the robot's active memory.
  EXPECT_EQ(Panels().StepPanels().ShownMemory, 3);
  EXPECT_EQ(f.Label10->Caption(), "操作ﾒﾓﾘ");
  EXPECT_EQ(f.Panel26->Caption(), "4");
  EXPECT_EQ(f.Panel26->Font().Color(), ui::clFuchsia);

  // After the break the machine takes the bar's speed.
  Panels().SetEditMode(true);
  // Unlocking passes on the bar's present value. Without that step the line would stay at 4 while
  // the bar and its label said 15.
  EXPECT_EQ(f.Panel2->Caption(), "作業中");
  EXPECT_EQ(f.Panel7->Caption(), "< 作業場所ｸﾘｯｸ >");
  EXPECT_EQ(day_.line->SetSpeed(false, 0), 15);
  EXPECT_EQ(f.sktlabel->Caption(), "15");
}

TEST_F(FloorPanelsTest, ShiftRunsThePauseCommandWhicheverControlHasTheFocus) {
  ASSERT_TRUE(driver_.Key("Tkorvat", ui::VK_SHIFT, ui::ssShift));
  // The first press came with the focus where the form left it. Moving the focus to a scroll bar,
  // which handles keys of its own, shows that the form still gets Shift first.
  floor_->ScrollBar2->SetFocus();
  ASSERT_TRUE(driver_.Key("Tkorvat", ui::VK_SHIFT, ui::ssShift));
  EXPECT_EQ(day_.commands, (std::vector<DayCommand>{DayCommand::Pause, DayCommand::Pause}));
}

TEST_F(FloorPanelsTest, TheOptionsAreTickedFromTheSettingsAndWrittenBack) {
  Tkorvat& f = *floor_;
  struct Case {
    const char* item;
    // A pointer to the settings field ties each menu item to its byte, so one loop can check the
    // tick and the stored value together.
    std::uint8_t TSettings::*field;
  };
  const Case cases[] = {{"N11", &TSettings::ProgramWindow}, {"N6", &TSettings::PlaceNames},
                        {"N16", &TSettings::ProvisionalProgram}, {"N17", &TSettings::ProvisionalRate},
                        {"N21", &TSettings::TrialWarning}};
  for (const Case& c : cases) {
    auto* item = dynamic_cast<ui::MenuItem*>(f.FindComponent(c.item));
    ASSERT_NE(item, nullptr) << c.item;
    // The test compares with the value found at the start and expects its opposite, so it does not
    // depend on the default settings.
    const bool before = Settings.*c.field != 0;
    EXPECT_EQ(item->Checked(), before) << c.item;
    // The text after the assertion is evaluated only when it fails. That matters because back() on
    // an empty list of failures would be undefined.
    ASSERT_TRUE(driver_.ChooseMenu(std::string("Tkorvat.") + c.item)) << c.item << " " << driver_.Failures().back();
    EXPECT_EQ(Settings.*c.field != 0, !before) << c.item;
    EXPECT_EQ(item->Checked(), !before) << c.item;
  }
  EXPECT_EQ(Panels().PlaceNamesTicked(), f.N6->Checked());
}

TEST_F(FloorPanelsTest, AProgramButtonSwitchesAndShowsItsMessageInTheColourOfTheSpeedMove) {
  Tkorvat& f = *floor_;
  Panels().SetupMemorySwitch(true);
  EXPECT_TRUE(f.memchbtn[1]->Enabled());
  EXPECT_FALSE(f.memchbtn[2]->Enabled());
  EXPECT_TRUE(Panels().ProgramButtonEnabled(3));
  // Buttons count from 1 but the stored captions from 0, so button 3 takes entry 2. The settings
  // hold the text as Shift-JIS, which has to be decoded before it can be compared.
  const std::string caption = base::sjis::DecodeField(Settings.ProgramButton[2]);
  EXPECT_EQ(f.memchbtn[3]->Caption(), caption);

  struct Case {
    int applied;
    ui::TColor colour;
  };
  // The result of Apply() picks the colour: -1 and 0 give green, 1 navy and 2 maroon. The same
  // button is clicked each time, so only the colour changes.
  for (const Case c : {Case{-1, ui::clGreen}, Case{0, ui::clGreen}, Case{1, ui::clNavy}, Case{2, ui::clMaroon}}) {
    programs_.applied = c.applied;
    ASSERT_TRUE(driver_.Click(*f.memchbtn[3]));
    EXPECT_EQ(f.Panel4->Caption(), "chenge " + caption);
    EXPECT_EQ(f.Panel4->Color(), c.colour) << c.applied;
  }
  EXPECT_EQ(programs_.applies.back(), 30) << "a left click sets the speed too";
  EXPECT_EQ(day_.drops.back(), true);
  ASSERT_TRUE(driver_.RightClick(*f.memchbtn[1]));
  EXPECT_EQ(programs_.applies.back(), 1) << "a right click switches the robots only";

  // A click prepares the message but does not show it; ShowSwitchMessage() does. The test passes a
  // later tick instead of moving the clock. The message is up while fewer than 800 ticks have
  // passed, so 799 shows it and 800 hides it.
  EXPECT_FALSE(f.Panel4->Visible());
  Panels().ShowSwitchMessage(ui::TickCount() + 799);
  EXPECT_TRUE(f.Panel4->Visible());
  Panels().ShowSwitchMessage(ui::TickCount() + 800);
  EXPECT_FALSE(f.Panel4->Visible());
}

TEST_F(FloorPanelsTest, ProgramModePausesShowsTheBannerBarAndStepsAndLeavingHidesThem) {
  Tkorvat& f = *floor_;
  TPatDt& r = *day_.robots[0];
  // Steps and wait flags count from 1. Step 1 goes to place 3, so its panel is expected at that
  // place's PanelX, and the flag on step 2 is expected as a tick in the second box.
  TMemory_Rec m{};
  m.Mode = 1;
  m.Steps[1] = 3;
  m.Steps[2] = 1;
  m.WaitFlags[2] = 1;
  r.Memories[0] = m;
  f.SelectRobot(0);
  ASSERT_TRUE(driver_.MouseDown("Tkorvat.Panel12", {4, 4}));
  EXPECT_TRUE(Panels().ProgramMode());
  // Entering program mode asks the day for a pause, which takes FakeDay from state 0 to 1.
  EXPECT_EQ(day_.loopState, 1);
  EXPECT_EQ(f.Panel12->Caption(), "マニュアル指示");
  EXPECT_TRUE(f.Panel5->Visible());
  EXPECT_TRUE(f.chuoupnl->Visible());
  EXPECT_TRUE(f.mempnl[1]->Visible());
  EXPECT_EQ(f.mempnl[1]->Left(), f.Tags().Tag(3).PanelX);
  EXPECT_TRUE(f.memchkbx[2]->Checked());
  EXPECT_EQ(f.Label8->Caption(), "作業ロボ1号");

  // The wait box of step 1 marks the memory.
  f.memchkbx[1]->SetFocus();
  EXPECT_EQ(r.Memories[0].WaitFlags[1], 1);
  EXPECT_TRUE(f.RadioButton1->Focused());

  ASSERT_TRUE(driver_.MouseDown("Tkorvat.Panel6", {4, 4}));
  EXPECT_FALSE(Panels().ProgramMode());
  EXPECT_FALSE(f.mempnl[1]->Visible());
  EXPECT_FALSE(f.chuoupnl->Visible());
  EXPECT_EQ(day_.modeChanges, (std::vector<bool>{true, false}));

  // Not while the status dialog asks whether to start again.
  day_.askingBack = true;
  // The request is dropped, not kept for later: program mode is still off after the call.
  Panels().SetProgramMode(true);
  EXPECT_FALSE(Panels().ProgramMode());
}

TEST_F(FloorPanelsTest, TheSheetDataShowsTheUsedColumnsAndCountsDown) {
  Tkorvat& f = *floor_;
  Panels().ShowSheetData();
  EXPECT_TRUE(f.atlabl[1]->Visible());
  // Columns 1 and 2 have folds and column 3 has none, so its label stays hidden.
  EXPECT_FALSE(f.atlabl[3]->Visible());
  EXPECT_EQ(f.atlabl[2]->Caption(), "5");
  EXPECT_EQ(f.kslabl[1]->Caption(), "良い");
  const std::int32_t bundles = panel_rules::BundlesToLoad(*day_.order, 1);
  // At least two bundles are needed, so that counting one down leaves a number above zero and is
  // not mistaken for the lower limit.
  ASSERT_GT(bundles, 1);
  EXPECT_EQ(f.tblabl[1]->Caption(), std::to_string(bundles));
  // The tag keeps the count as a number beside the caption's text.
  EXPECT_EQ(f.tblabl[1]->Tag(), bundles);
  EXPECT_EQ(f.tblabl[1]->Font().Color(), ui::clWhite);
  Panels().CountLoadedBundle(1);
  EXPECT_EQ(f.tblabl[1]->Caption(), std::to_string(bundles - 1));
  // A remainder below zero is shown as "0" in grey, so an overrun of 3 never appears as a negative
  // number.
  Panels().ShowRemaining(2, -3, 0);
  EXPECT_EQ(f.tblabl[2]->Caption(), "0");
  EXPECT_EQ(f.tblabl[2]->Font().Color(), ui::clGray);
  EXPECT_EQ(f.pslabl[2]->Caption(), "0");
  Panels().ShowOrderInfo();
  EXPECT_EQ(f.Panel16->Caption(), day_.order->Title);
  EXPECT_EQ(f.Label17->Caption(), "工賃 ");
  EXPECT_EQ(f.Panel9->Caption(), "2");
}

TEST_F(FloorPanelsTest, ClearingMemoriesAsksFirstAndOnlyYesClears) {
  TPatDt& r = *day_.robots[1];
  TMemory_Rec m{};
  m.Mode = 1;
  m.Steps[1] = 21;
  // Two memories are filled so that the two commands can be told apart. N19 clears only memory 0,
  // the one in use, and N18 clears memory 2 as well.
  r.Memories[0] = m;
  r.Memories[2] = m;
  // The answer is queued before the menu is chosen, because the box is asked and answered within
  // that call.
  boxes_.Answer(ui::mrNo);
  ASSERT_TRUE(driver_.ChooseMenu("Tkorvat.N18"));
  ASSERT_EQ(boxes_.Texts().size(), 1u);
  EXPECT_EQ(boxes_.Texts().back(), "全ロボットの全メモリをクリアしますか？");
  EXPECT_EQ(boxes_.Boxes().back().type, ui::MsgType::Confirmation);
  // No leaves the step at 21, but the pause was requested before the question and is not taken
  // back.
  EXPECT_EQ(r.Memories[0].Steps[1], 21);
  EXPECT_EQ(day_.loopState, 1) << "the loop stays paused";

  boxes_.Answer(ui::mrYes);
  ASSERT_TRUE(driver_.ChooseMenu("Tkorvat.N19"));
  EXPECT_EQ(boxes_.Texts().back(), "全ロボットの現在使用中メモリをクリアしますか？");
  EXPECT_EQ(r.Memories[0].Steps[1], 0);
  EXPECT_EQ(r.Memories[2].Steps[1], 21);
  boxes_.Answer(ui::mrYes);
  ASSERT_TRUE(driver_.ChooseMenu("Tkorvat.N18"));
  EXPECT_EQ(r.Memories[2].Steps[1], 0);
  // With its memories empty the robot has nothing to run, so its auto-run box is disabled too.
  EXPECT_FALSE(floor_->rbchkbox[1]->Enabled());
}

TEST_F(FloorPanelsTest, TheAutoRunBoxesTakeInputOnlyWhilePausedOutsideABreakForARobotWithAProgram) {
  Tkorvat& f = *floor_;
  TPatDt& r0 = *day_.robots[0];
  TPatDt& r1 = *day_.robots[1];
  TMemory_Rec m{};
  m.Mode = 1;
  m.Steps[1] = 3;
  r0.Memories[0] = m;
  // The memory is written before the position is reset, and the assertion on the run list confirms
  // that robot 0 really has a program. Without it, a disabled box further down could have the
  // wrong cause.
  r0.ResetPosition(200);
  r1.ResetPosition(240);  // nothing to run
  ASSERT_GT(r0.RunList[1], 0);
  day_.loopState = 0;
  Panels().UpdateRobotChecks();
  EXPECT_FALSE(f.rbchkbox[0]->Enabled()) << "running";
  // State 2 is a loop that has come to rest. Robot 0's box opens, while robot 1's stays shut for
  // want of a program, so both conditions are needed.
  day_.loopState = 2;
  Panels().UpdateRobotChecks();
  EXPECT_TRUE(f.rbchkbox[0]->Enabled());
  EXPECT_FALSE(f.rbchkbox[1]->Enabled()) << "no program";
  // The loop is still in state 2 here, so the break alone disables the box.
  Panels().SetEditMode(false);
  Panels().UpdateRobotChecks();
  EXPECT_FALSE(f.rbchkbox[0]->Enabled()) << "a break";
  Panels().SetEditMode(true);
  Panels().UpdateRobotChecks();

  // The box switches the robot's auto-run and keeps no focus.
  const bool running = r0.StepIndex > 0;
  f.rbchkbox[0]->SetFocus();
  EXPECT_EQ(r0.StepIndex > 0, !running);
  EXPECT_EQ(f.rbchkbox[0]->Checked(), !running);
  EXPECT_TRUE(f.RadioButton1->Focused());
}

TEST_F(FloorPanelsTest, TheModePanelsServeOnlyARobotWithAnAiChip) {
  Tkorvat& f = *floor_;
  // The chip is removed before the robot is selected. The panels then take no input and go grey,
  // yet mode 1 is still shown in blue.
  day_.robots[0]->AiChip = 0;
  f.SelectRobot(0);
  Panels().ShowAutoMode(1);
  EXPECT_FALSE(f.atpanel0->Enabled());
  EXPECT_FALSE(f.atpanel1->Enabled());
  EXPECT_EQ(f.atpanel0->Font().Color(), ui::clGray);
  EXPECT_EQ(f.atpanel1->Color(), ui::clBlue);
  // The chip is read again on each ShowAutoMode(), so the change takes effect without selecting
  // the robot anew. Mode 0 turns its own panel yellow and gives the other the plain button colour.
  day_.robots[0]->AiChip = 1;
  Panels().ShowAutoMode(0);
  EXPECT_TRUE(f.atpanel0->Enabled());
  EXPECT_EQ(f.atpanel0->Color(), ui::clYellow);
  EXPECT_EQ(f.atpanel1->Color(), ui::clBtnFace);
}

TEST_F(FloorPanelsTest, TheMemorySwitchIsMadeOnceAndDroppedOnRequest) {
  Tkorvat& f = *floor_;
  // The panels make the table only when the memory switch is set up, so attaching the programs has
  // not created one.
  EXPECT_FALSE(programs_.table);
  Panels().SetupMemorySwitch(true);
  EXPECT_TRUE(programs_.table);
  EXPECT_TRUE(f.memchbtn[1]->Enabled());
  OfficeHookList().Each([](OfficeHooks& h) { h.ResetFactoryView(); });  // an order accepted
  EXPECT_FALSE(programs_.table);
  // Buttons count from 1, so 0 names none of them; the question is answered with false.
  EXPECT_FALSE(Panels().ProgramButtonEnabled(0));
  EXPECT_FALSE(Panels().ProgramButtonEnabled(6));
}

TEST_F(FloorPanelsTest, TheOfficeClearsThePresetsAndShowsTheOperatorOnTheFloor) {
  Tkorvat& f = *floor_;
  Panels().SetRatePreset(2, 11);
  // The office reaches the floor only through the hook list, so this also checks that the panels
  // have registered themselves there.
  OfficeHookList().Each([](OfficeHooks& h) { h.ClearPacePresets(); });
  EXPECT_EQ(Panels().RatePreset(2), 0);
  EXPECT_EQ(f.ajstbtn[2]->Caption(), "-");
  struct Case {
    std::uint8_t op, stage;
    const char* text;
  };
  // The text depends on the trial stage as well as on the operator: operator 1 reads "派遣員" at
  // stage 0 but "いる" at stage 3.
  for (const Case c : {Case{0, 0, "いない"}, Case{1, 0, "派遣員"}, Case{1, 3, "いる"}, Case{2, 0, "奥さん"}}) {
    GameState.Operator = c.op;
    TrialStage = c.stage;
    OfficeHookList().Each([](OfficeHooks& h) { h.ShowOperator(); });
    EXPECT_EQ(f.Panel22->Caption(), c.text);
  }
  // Both values are globals and would carry over into later tests, so they are put back to 0.
  TrialStage = 0;
  GameState.Operator = 0;
}

TEST_F(FloorPanelsTest, TheMachineSettingsRebuildTheLineAndItsSheetDataAtTheBarsSpeed) {
  Tkorvat& f = *floor_;
  f.ScrollBar1->SetPosition(9);
  // The line is set to 3 behind the bar's back while the bar stands at 9. FakeDay's rebuild keeps
  // the same line, so 9 can only come from the panels applying the bar's speed again.
  day_.line->SetSpeed(true, 3);
  Panels().OpenMachineSettings();
  EXPECT_EQ(day_.calls, (std::vector<std::string>{"settings", "rebuild"}));
  EXPECT_EQ(day_.line->SetSpeed(false, 0), 9);
  // The test never asks for the sheet data itself, so a visible label shows that the settings
  // command refreshed it.
  EXPECT_TRUE(f.atlabl[2]->Visible());
}

TEST_F(FloorPanelsTest, TheDayMovesTheBarsAndThePausePanelsCompanion) {
  Tkorvat& f = *floor_;
  // Setting the speed from the day goes the same way as moving the bar: the line and the label
  // both follow.
  Panels().SetMachineSpeed(6);
  EXPECT_EQ(day_.line->SetSpeed(false, 0), 6);
  EXPECT_EQ(f.sktlabel->Caption(), "6");
  Panels().SetGameSpeed(-5);
  EXPECT_EQ(Panels().GameSpeed(), -5);
  EXPECT_EQ(day_.gameSpeed, -5);
  Panels().ShowCompanion("スタート");
  EXPECT_EQ(f.Panel15->Caption(), "スタート");
  // ShowBreak() takes the opposite sense to SetEditMode(): true means a break and locks editing,
  // false unlocks it.
  Panels().ShowBreak(true);
  EXPECT_TRUE(Panels().EditLocked());
  Panels().ShowBreak(false);
  EXPECT_FALSE(Panels().EditLocked());
  Panels().ShowSkipBreak(true);
  EXPECT_TRUE(f.N12->Enabled());
}

}  // namespace
