// The integrated-program form on the floor: the grids' clicks and the drag that clears a cell,
// a row for each robot with its memories, the buttons' captions and their candidates as the
// settings keep them, the defaults restored, the edit lock, and programs fired by the floor's
// buttons and by a robot's end action.
#include "factory/forms/IntegratedProgramForm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/CoreTest.h"
#include "core/DataLayer.h"
#include "factory/FloorRobot.h"
#include "factory/IntegratedPrograms.h"
#include "factory/Roster.h"
#include "factory/forms/Floor.h"
#include "support/ManualTicks.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/ScrollBar.h"
#include "ui/StringGrid.h"
#include "ui/testing/TestDriver.h"

namespace {

namespace fs = std::filesystem;
namespace pr = program_rules;

// Steps are filled from index 1, and Steps[0] and those past the list stay as EmptyMemory leaves
// them: {3, 1} gives Steps[1] = 3 and Steps[2] = 1. Nothing checks the length, so the list must
// fit the array.
TMemory_Rec Custom(std::initializer_list<std::uint8_t> steps, std::uint8_t index, std::uint8_t endAction) {
  TMemory_Rec m = EmptyMemory(index);
  m.Mode = pr::kCustomMode;
  int s = 1;
  for (std::uint8_t p : steps) m.Steps[s++] = p;
  m.EndAction = endAction;
  return m;
}

// A paused day of robots (work, carrier, work, ...) whose memories each hold a program.
class Day : public FloorDayLink {
 public:
  int LoopState() override { return loopState; }
  // Only a running day (0) turns to 1; the default state 2 is left as it is.
  void RequestPause() override {
    if (loopState == 0) loopState = 1;
  }
  void Command(DayCommand) override {}
  bool IsAskingBack() override { return false; }
  std::int32_t MachinePace() override { return 7; }
  // Keeps the flags in the order they came, so that a test can tell which actions reported to the
  // day and with what value.
  void DropNoTouch(bool flag) override { drops.push_back(flag); }
  void ProgramModeChanged(bool) override {}
  void GameSpeedChanged(int) override {}
  int RobotCount() override { return static_cast<int>(robots.size()); }
  // The pointer belongs to the vector and the index is not checked, so i must lie below
  // RobotCount().
  TPatDt* Robot(int i) override { return robots[static_cast<std::size_t>(i)].get(); }
  Tal_sg* Line() override { return nullptr; }
  const Tsg_chu* Order() override { return nullptr; }
  int FoldOnMachine(int) override { return 0; }
  std::int32_t LotsRemaining() override { return 0; }
  std::uint8_t ClockHour() override { return 8; }
  std::uint8_t ClockMinute() override { return 0; }
  std::int32_t TickTotal() override { return 0; }
  bool PetUsed() override { return false; }
  void ShowMachineSettings() override {}
  void RebuildLine() override {}

  int loopState = 2;
  std::vector<bool> drops;
  std::vector<std::unique_ptr<TPatDt>> robots;
};

class IntegratedProgramFormTest : public core_test::CoreTest {
 protected:
  // Settings.ProvisionalProgram must be set before this call where a test depends on it: with 0
  // the programs open empty, with 1 they open filled with their defaults. Robots, captions and
  // candidates are all in place before the panels read them.
  void Open(int robots) {
    // The game's data are copied into the test's own folder, so nothing a test stores reaches the
    // originals.
    fs::copy(fs::path(KORVAT_GAME_DIR) / "data", Data(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // LoadDataTable returns true on failure, hence the expectation of false.
    EXPECT_FALSE(LoadDataTable(DataCatalogue));
    // Buttons are numbered from 1 but the default captions from 0; the candidates below use 0 for
    // both.
    for (int a = 1; a <= 5; ++a) StoreProgramButtonCaption(a, kDefaultCaptions[a - 1]);
    for (int c = 0; c < 12; ++c) StoreCaptionCandidate(c, kDefaultCandidates[c]);
    ui::Screen().SetSize(1024, 768);
    floor_ = std::make_unique<Tkorvat>();
    for (int i = 0; i < robots; ++i) {
      TGareg_Rec r{};
      r.AiChip = 1;
      // Robots at odd indices are carriers: three robots make work, carrier, work. The tests rely
      // on this where a program leaves index 1 alone.
      const std::uint8_t kind = i % 2 == 1 ? 1 : 0;
      SetRobotName(r, DefaultRobotName(kind, i + 1));
      auto robot = std::make_unique<TPatDt>(r, static_cast<std::uint8_t>(i), 1, kind,
                                            std::array<std::int16_t, floor_rules::kPoses>{});
      TMemory_Rec all[pr::kMemories];
      // Each memory gets contents of its own: memory 2, for instance, holds the steps 5 and 1 with
      // end action 2.
      for (int m = 0; m < pr::kMemories; ++m) all[m] = Custom({static_cast<std::uint8_t>(3 + m), 1}, static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(m));
      robot->LoadMemories(all);
      robot->Attach(*floor_, nullptr);
      robot->ResetPosition(100);
      day_.robots.push_back(std::move(robot));
    }
    // The day is attached before ShowRobots, because the panels reach the robots through it.
    Panels().AttachDay(day_);
    Panels().SetEditMode(true);
    Panels().ShowRobots();
    // This 8 is the value the speed cells take on their first click in the tests below.
    floor_->ScrollBar1->SetPosition(8);
    Panels().SetupMemorySwitch(true);
    floor_->Show();
    Form().Show();
  }
  // The floor is destroyed while day_ and its robots, to which its panels are attached, still
  // exist.
  ~IntegratedProgramFormTest() override { floor_.reset(); }

  TFloorPanels& Panels() { return floor_->Panels(); }
  Tmemchng& Form() { return *Panels().Programs().Form(); }
  Tmem_ch& Table() { return *Panels().Programs().Table(); }
  // The centre of a program cell (column a - 1, row r) in the grid's coordinates.
  static ui::Point Cell(int a, int row) { return {14 + 27 * (a - 1), 9 + integrated_form::kRowPitch * row}; }

  support::ManualTicks ticks_{1000};
  ui::TestDriver driver_;
  testing_support::BoxRecorder boxes_;
  Day day_;
  std::unique_ptr<Tkorvat> floor_;
};

TEST_F(IntegratedProgramFormTest, LeftClicksStepUpRightClicksDownAndAProgramWithNothingSetHasNoButton) {
  Settings.ProvisionalProgram = 0;
  Open(3);
  Tmemchng& f = Form();
  Tkorvat& floor = *floor_;
  EXPECT_FALSE(f.memcbtn[2]->Enabled());
  EXPECT_FALSE(floor.memchbtn[2]->Enabled());
  EXPECT_EQ(f.StringGrid1->Cells(1, 0), "");

  // Cell takes the program from 1 and the robot from 0, whereas the grid counts both from 0:
  // Cell(2, 0) is the point (41, 9) and is read back as Cells(1, 0). The first step up from an
  // unset cell gives memory 0, shown as 1.
  ASSERT_TRUE(driver_.Click(*f.StringGrid1, Cell(2, 0)));
  EXPECT_EQ(f.StringGrid1->Cells(1, 0), " 1");
  EXPECT_EQ(f.StringGrid1->Cells(1, 1), " ･") << "the rest of the program is shown with it";
  EXPECT_TRUE(f.memcbtn[2]->Enabled());
  EXPECT_TRUE(floor.memchbtn[2]->Enabled());
  EXPECT_EQ(f.SelectedProgram(), 2);
  EXPECT_EQ(f.cbpanel[2]->Caption(), "▲");
  EXPECT_EQ(f.cbpanel[1]->Caption(), "△");
  EXPECT_EQ(f.StringGrid1->Col(), integrated_form::kParkColumn) << "no program cell stays selected";
  ASSERT_FALSE(day_.drops.empty());
  EXPECT_FALSE(day_.drops.back());

  ASSERT_TRUE(driver_.MouseDown("Tmemchng.StringGrid1", Cell(4, 2), ui::MouseButton::Right));
  ASSERT_TRUE(driver_.MouseUp("Tmemchng.StringGrid1", Cell(4, 2), ui::MouseButton::Right));
  // Stepping down from an unset cell goes round to the last memory: the table holds 4 and the grid
  // shows 5.
  EXPECT_EQ(f.StringGrid1->Cells(3, 2), " 5");
  EXPECT_EQ(Table().Programs[4][2], 4);

  // The speed cell: the first click takes the bar's position.
  ASSERT_TRUE(driver_.Click(*f.StringGrid2, Cell(5, 0)));
  EXPECT_EQ(f.StringGrid2->Cells(4, 0), " 8");
  // A speed alone is enough to make a program count as set; no robot has a memory in program 5.
  EXPECT_TRUE(floor.memchbtn[5]->Enabled());

  // ｸﾘｱ empties the selected program (5) and moves on to 1.
  ASSERT_TRUE(driver_.Click(*f.Button4));
  EXPECT_FALSE(floor.memchbtn[5]->Enabled());
  EXPECT_EQ(f.StringGrid2->Cells(4, 0), "");
  EXPECT_EQ(f.SelectedProgram(), 1);
  // 暫定入力 fills program 1 with its default: the carrier is left alone.
  ASSERT_TRUE(driver_.Click(*f.Button3));
  EXPECT_EQ(f.StringGrid1->Cells(0, 0), " 1");
  EXPECT_EQ(f.StringGrid1->Cells(0, 1), " ･");
  EXPECT_EQ(f.StringGrid1->Cells(0, 2), " 1");
  EXPECT_TRUE(floor.memchbtn[1]->Enabled());
  // Filling a program moves the selection on just as clearing does, here from 1 to 2.
  EXPECT_EQ(f.SelectedProgram(), 2);
}

TEST_F(IntegratedProgramFormTest, ACellDraggedOffTheGridsIsClearedButNotOneDroppedOnAGrid) {
  Settings.ProvisionalProgram = 1;
  Open(2);
  Tmemchng& f = Form();
  // Program 3's default sends a work robot to memory 2, shown as 3.
  ASSERT_EQ(f.StringGrid1->Cells(2, 0), " 3");
  // The press at the start of the drag already counts as a click and steps the cell from 2 to 3.
  // The drop on the speed grid then leaves that value standing.
  ASSERT_TRUE(driver_.Drag(*f.StringGrid1, *f.StringGrid2, Cell(3, 0), Cell(1, 0)));
  EXPECT_EQ(Table().Programs[3][0], 3) << "the click stepped it; dropped on a grid it stays";
  ASSERT_TRUE(driver_.Drag(*f.StringGrid1, *f.Button1, Cell(3, 0)));
  // -1 is the table's mark for a robot the program leaves alone, whatever the press had stepped
  // the cell to before the drop.
  EXPECT_EQ(Table().Programs[3][0], -1);
  EXPECT_FALSE(Table().IsSet(3)) << "the carrier was left alone: nothing is left of program C";
  EXPECT_FALSE(floor_->memchbtn[3]->Enabled());
  // A speed dragged onto the form itself.
  ASSERT_TRUE(driver_.Click(*f.StringGrid2, Cell(1, 0)));
  ASSERT_EQ(Table().Speeds[1], 8);
  ASSERT_TRUE(driver_.Drag(*f.StringGrid2, *f.Label5, Cell(1, 0)));
  // A speed is unset at 0, not at -1 as a robot's cell is.
  EXPECT_EQ(Table().Speeds[1], 0);
  // An unset cell has two looks: a dot while something else in the program is set, and empty text
  // when the whole program is empty.
  EXPECT_EQ(f.StringGrid2->Cells(0, 0), " ･") << "program A still sets its robots";
}

TEST_F(IntegratedProgramFormTest, TheFormHasARowForEachRobotAndTheSixthRobotsMemoriesAreReachable) {
  Open(6);
  Tmemchng& f = Form();
  const int full = f.ClientHeight();
  EXPECT_EQ(f.StringGrid1->RowCount(), 6);
  EXPECT_EQ(f.ListBox1->Count(), 6);
  EXPECT_EQ(f.ListBox1->Items()[5], " " + DefaultRobotName(1, 6));
  EXPECT_TRUE(f.membkpnl[6]->Visible());
  // The tag packs both indices as robot times ten plus memory: 5 * 10 + 4 = 54.
  EXPECT_EQ(f.MemoryPanel(5, 4)->Tag(), 54);

  // Panel names count from 1, so mempnl64 is the sixth robot's fourth memory: index 5 and memory 3
  // in the checks below.
  ASSERT_TRUE(driver_.MouseDown("Tmemchng.mempnl64", {4, 4}));
  EXPECT_EQ(floor_->SelectedRobot, 5);
  EXPECT_EQ(day_.robots[5]->ActiveMemory, 3);
  // The marker moves 14 pixels for each memory from a start at 1, so memory 3 puts it at 43.
  EXPECT_EQ(f.membklab[6]->Left(), 1 + 14 * 3);
  EXPECT_EQ(f.MemoryPanel(5, 3)->BevelOuter(), ui::PanelBevel::None);
  EXPECT_EQ(f.MemoryPanel(5, 0)->BevelOuter(), ui::PanelBevel::Raised);
  ASSERT_TRUE(driver_.Click(*f.StringGrid1, Cell(1, 5)));
  EXPECT_EQ(Table().Programs[1][5], 0);

  // Two robots: the form loses four rows.
  day_.robots.resize(2);
  Panels().Programs().Refresh();
  EXPECT_EQ(f.ClientHeight(), full - 4 * integrated_form::kRowPitch);
  EXPECT_EQ(f.StringGrid1->RowCount(), 2);
  EXPECT_FALSE(f.membkpnl[3]->Visible());
  EXPECT_FALSE(f.colpnl[6]->Visible());
  EXPECT_LT(f.Button1->Top() + f.Button1->Height(), f.ClientHeight());
  // The y coordinate is one row pitch below the first line and so picks the second robot, index 1.
  ASSERT_TRUE(driver_.Click(*f.ListBox1, ui::Point{20, 8 + integrated_form::kRowPitch}));
  EXPECT_EQ(floor_->SelectedRobot, 1);
}

// The typed and shown texts are UTF-8, while stored holds the three bytes expected in the
// settings: at most two of Shift-JIS text and the closing zero.
struct CaptionCase {
  const char* typed;
  const char* shown;
  char stored[3];
};

TEST_F(IntegratedProgramFormTest, ACaptionKeepsAtMostTwoBytesAndNeverHalfACharacter) {
  Open(2);
  Tmemchng& f = Form();
  // A full-width character takes both bytes, so of ＡＢ only Ａ remains. In Aあ the second character
  // would need bytes two and three; it is dropped whole and A stays alone.
  const CaptionCase cases[] = {
      {"速", "速", {'\x91', '\xac', 0}},
      {"ＡＢ", "Ａ", {'\x82', '\x60', 0}},
      {"Aあ", "A", {'A', 0, 0}},
      {"AB", "AB", {'A', 'B', 0}},
  };
  // Pressing the panel selects program 3, whose caption lies at index 2 of the settings.
  ASSERT_TRUE(driver_.MouseDown("Tmemchng.cbpanel3", {4, 4}));
  for (const CaptionCase& c : cases) {
    f.ComboBox1->SetCaption(c.typed);
    // The answer is queued before the click, since Button2 asks its question during it.
    boxes_.Answer(ui::mrYes);
    ASSERT_TRUE(driver_.Click(*f.Button2));
    EXPECT_EQ(std::memcmp(Settings.ProgramButton[2], c.stored, 3), 0) << c.typed;
    EXPECT_EQ(floor_->memchbtn[3]->Caption(), c.shown) << c.typed;
    EXPECT_EQ(f.memcbtn[3]->Caption(), c.shown) << c.typed;
  }
  ASSERT_FALSE(boxes_.Boxes().empty());
  // The first box is the one checked because it still names the default Ｃ; the later questions
  // start from the caption the case before them left.
  EXPECT_EQ(boxes_.Boxes().front().text, "ブロック NO. 3 のボタン文字を\n「 Ｃ 」 から 「 速 」 に変更しますか？");
  ASSERT_TRUE(boxes_.Boxes().front().at);
  EXPECT_EQ(boxes_.Boxes().front().at->y, f.Top() + 60);
  // No: nothing changes.
  f.ComboBox1->SetCaption("全");
  boxes_.Answer(ui::mrNo);
  ASSERT_TRUE(driver_.Click(*f.Button2));
  // AB is what the last case stored, so the refused 全 has left no trace.
  EXPECT_EQ(ProgramButtonCaption(3), "AB");

  // Enter in the list replaces the candidate being edited.
  ASSERT_TRUE(f.ComboBox1->PickItem(4));
  EXPECT_EQ(f.CandidateIndex(), 4);
  f.ComboBox1->SetCaption("ＸＹ");
  f.ComboBox1->SetSelLength(0);
  ASSERT_TRUE(driver_.Key(*f.ComboBox1, ui::VK_RETURN));
  // Candidates are cut by the same two-byte rule as captions: ＸＹ is kept as Ｘ.
  EXPECT_EQ(std::memcmp(Settings.ButtonTexts[4], "\x82\x77", 3), 0);
  EXPECT_EQ(f.ComboBox1->Items()[4], "Ｘ");
}

TEST_F(IntegratedProgramFormTest, TheOptionMenuRestoresTheCaptionsAndTheCandidates) {
  Open(2);
  Tmemchng& f = Form();
  f.SetButtonCaption(2, "遅");
  // The candidate is changed both in the settings and in the list's own text, so that the
  // restoring can be seen in each of them.
  StoreCaptionCandidate(0, "無");
  f.ComboBox1->Items().Put(0, "無");
  // The refusal comes first, while the changed candidate is still there to be lost.
  boxes_.Answer(ui::mrNo);
  f.N2->Click();
  EXPECT_EQ(CaptionCandidate(0), "無");
  boxes_.Answer(ui::mrYes);
  f.N1->Click();
  EXPECT_EQ(boxes_.Boxes().back().text, "ボタン文字をデフォルトに戻しますか？");
  EXPECT_EQ(floor_->memchbtn[2]->Caption(), "Ｂ");
  EXPECT_EQ(ProgramButtonCaption(2), "Ｂ");
  boxes_.Answer(ui::mrYes);
  f.N2->Click();
  EXPECT_EQ(boxes_.Boxes().back().text, "文字候補をデフォルトに戻しますか？");
  EXPECT_EQ(CaptionCandidate(0), "速");
  EXPECT_EQ(f.ComboBox1->Items()[0], "速");
  // Restoring also puts the list's selection and the edited candidate back to the first entry.
  EXPECT_EQ(f.ComboBox1->ItemIndex(), 0);
  EXPECT_EQ(f.CandidateIndex(), 0);
}

TEST_F(IntegratedProgramFormTest, ABreakLocksTheGridsAndTheButtonsOfTheForm) {
  Settings.ProvisionalProgram = 1;
  Open(2);
  Tmemchng& f = Form();
  Panels().SetEditMode(false);
  EXPECT_FALSE(f.StringGrid1->Enabled());
  EXPECT_FALSE(f.Button3->Enabled());
  EXPECT_FALSE(f.Panel2->Enabled());
  EXPECT_FALSE(f.membkpnl[2]->Enabled());
  // The driver reports false because a disabled grid takes no click, and the cell keeps the 0 its
  // default gave it.
  EXPECT_FALSE(driver_.Click(*f.StringGrid1, Cell(1, 0)));
  EXPECT_EQ(Table().Programs[1][0], 0);
  Panels().SetEditMode(true);
  EXPECT_TRUE(f.StringGrid1->Enabled());
}

TEST_F(IntegratedProgramFormTest, TheFloorsButtonSwitchesTheRobotsAndMarksTheSpeedBarAsMovedByTheProgram) {
  Settings.ProvisionalProgram = 1;
  Open(3);
  // 12 differs from the bar's opening position of 8, so the move can only come from the program.
  Table().Speeds[2] = 12;
  // The flags recorded while opening are thrown away, which lets the test compare the whole list
  // with the single one the button causes.
  day_.drops.clear();
  ASSERT_TRUE(driver_.Click(*floor_->memchbtn[2]));
  EXPECT_EQ(day_.robots[0]->ActiveMemory, 1);
  EXPECT_EQ(day_.robots[1]->ActiveMemory, 0) << "the carrier is left alone";
  EXPECT_EQ(day_.robots[2]->ActiveMemory, 1);
  EXPECT_EQ(floor_->ScrollBar1->Position(), 12);
  EXPECT_EQ(floor_->ScrollBar1->Tag(), 0);
  EXPECT_EQ(day_.drops, std::vector<bool>{true}) << "the bar moved by a program drops nothing of its own";
  EXPECT_EQ(floor_->Panel4->Caption(), "chenge Ｂ");
  EXPECT_EQ(floor_->Panel4->Color(), ui::clMaroon);
  EXPECT_EQ(Form().membklab[1]->Left(), 1 + 14);
}

TEST_F(IntegratedProgramFormTest, ARobotsEndActionFiresAProgramWhoseButtonIsEnabled) {
  Settings.ProvisionalProgram = 0;
  Open(2);
  TPatDt& first = *day_.robots[0];
  TMemory_Rec all[pr::kMemories];
  // LoadMemories takes the complete set, so the other memories are copied over unchanged.
  for (int m = 0; m < pr::kMemories; ++m) all[m] = first.Memories[m];
  // End actions from kFirstProgramAction upwards name programs, beginning with A, so plus 1 is B.
  all[0] = Custom({3, 4}, 0, pr::kFirstProgramAction + 1);  // program B at the wrap
  first.LoadMemories(all);
  first.ResetPosition(100);
  // The program has two steps, so two calls run through it and reach the wrap, where the end
  // action fires.
  first.NextCustomStep();
  first.NextCustomStep();
  EXPECT_EQ(day_.robots[1]->ActiveMemory, 0) << "program B is not set: its button is disabled";
  // Three clicks take robot 1's unset cell through 0 and 1 to memory 2, and the first of them
  // already enables the button.
  ASSERT_TRUE(driver_.Click(*Form().StringGrid1, Cell(2, 1)));
  ASSERT_TRUE(driver_.Click(*Form().StringGrid1, Cell(2, 1)));
  ASSERT_TRUE(driver_.Click(*Form().StringGrid1, Cell(2, 1)));
  ASSERT_TRUE(floor_->memchbtn[2]->Enabled());
  first.NextCustomStep();
  first.NextCustomStep();
  EXPECT_EQ(day_.robots[1]->ActiveMemory, 2);
  // Program B has no cell set for the first robot, so the robot that fired it keeps its own
  // memory.
  EXPECT_EQ(first.ActiveMemory, 0);
  EXPECT_EQ(floor_->Panel4->Caption(), "chenge Ｂ");
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only puts the test below in a suite of its own.
class CaptionWithoutItsEndTest : public IntegratedProgramFormTest {};

TEST_F(CaptionWithoutItsEndTest, AnOpeningWritesBackACaptionThatHadNoEnd) {
  Settings.ProvisionalProgram = 0;
  Open(1);
  // All three bytes are filled, which leaves no closing zero. Reading has to stop at two bytes,
  // and setting up the switch again stores XY with its end restored.
  std::memcpy(Settings.ProgramButton[3], "XYZ", 3);
  Panels().SetupMemorySwitch(true);
  EXPECT_EQ(std::memcmp(Settings.ProgramButton[3], "XY\0", 3), 0);
  EXPECT_EQ(floor_->memchbtn[4]->Caption(), "XY");
  EXPECT_EQ(Panels().Programs().Form()->memcbtn[4]->Caption(), "XY");
}

}  // namespace
