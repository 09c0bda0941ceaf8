// The program editor on the floor: places written from its lists and shown on the floor's
// panels, the break's lock, the keys, a robot without an AI chip, the end-action list.
#include "factory/forms/ProgramEditor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/CoreTest.h"
#include "core/DataLayer.h"
#include "factory/FloorRobot.h"
#include "factory/Line.h"
#include "factory/OrderTestKit.h"
#include "factory/Orders.h"
#include "factory/Roster.h"
#include "factory/forms/Floor.h"
#include "support/ManualTicks.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/StdControls.h"
#include "ui/Tabs.h"
#include "ui/testing/TestDriver.h"

namespace {

namespace fs = std::filesystem;

// A paused day of two folds with a work robot (AI chip) and a carrier without one.
class PausedDay : public FloorDayLink {
 public:
  int LoopState() override { return 3; }
  void RequestPause() override {}
  void Command(DayCommand) override {}
  bool IsAskingBack() override { return false; }
  std::int32_t MachinePace() override { return 7; }
  void DropNoTouch(bool) override {}
  void ProgramModeChanged(bool) override {}
  void GameSpeedChanged(int) override {}
  int RobotCount() override { return static_cast<int>(robots.size()); }
  // The index is not checked, so a caller has to stay below RobotCount().
  TPatDt* Robot(int i) override { return robots[static_cast<std::size_t>(i)].get(); }
  Tal_sg* Line() override { return line.get(); }
  const Tsg_chu* Order() override { return order.get(); }
  // Columns 1 and 2 carry folds 1 and 2 and any other column carries none, which agrees with the
  // columns array the fixture gives the line.
  int FoldOnMachine(int c) override { return c <= 2 ? c : 0; }
  std::int32_t LotsRemaining() override { return 2; }
  std::uint8_t ClockHour() override { return 8; }
  std::uint8_t ClockMinute() override { return 0; }
  std::int32_t TickTotal() override { return 0; }
  bool PetUsed() override { return false; }
  void ShowMachineSettings() override {}
  void RebuildLine() override {}

  // The order is built from *base, the line from *order, and the robots are attached to the line.
  // Members are destroyed in reverse, so each one goes before the thing it was made from; keep
  // this sequence when adding a field.
  std::unique_ptr<Tjb_chu> base;
  std::unique_ptr<Tsg_chu> order;
  std::unique_ptr<Tal_sg> line;
  std::vector<std::unique_ptr<TPatDt>> robots;
};

// Stands in for the day on the floor's side and counts the touches reported to it. NoTouchShown()
// is derived from the count, so it holds until the first drop and does not come back.
class CountingDay : public FloorDay {
 public:
  void DropNoTouch(bool) override { ++drops; }
  bool NoTouchShown() override { return drops == 0; }
  int drops = 0;
};

// Puts a real floor over the two fake days: touch_ is attached to the floor itself and hears the
// touches, while day_ is attached to the panels and supplies robots, line and order. Each test
// starts in program mode with robot 0 selected.
class ProgramEditorTest : public core_test::CoreTest {
 protected:
  ProgramEditorTest() {
    // The game's data is copied into the test's own directory first, because LoadDataTable has to
    // find it there.
    fs::copy(fs::path(KORVAT_GAME_DIR) / "data", Data(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    EXPECT_FALSE(LoadDataTable(DataCatalogue));
    Settings.ProgramWindow = 1;
    ui::Screen().SetSize(1024, 768);
    floor_ = std::make_unique<Tkorvat>();
    floor_->AttachDay(touch_);
    floor_->BindPlaceTags(2, {1, 2});
    day_.base = std::make_unique<Tjb_chu>(order_test::Even(1, 2, 2, 5));
    day_.order = std::make_unique<Tsg_chu>(*day_.base, 0, 17);
    // Sheet holders and wear stay zero for all eight places; just columns 1 and 2 are filled, with
    // the two folds of the order.
    Ranged<std::uint8_t, 1, 8> holders{}, wear{}, columns{};
    columns[1] = 1;
    columns[2] = 2;
    day_.line = std::make_unique<Tal_sg>(*day_.order, *floor_, holders, wear, columns);
    for (int i = 0; i < 2; ++i) {
      TGareg_Rec r{};
      // The chip is the difference the tests depend on: robot 0 can run AI programs and robot 1
      // cannot.
      r.AiChip = i == 0 ? 1 : 0;
      SetRobotName(r, i == 0 ? "作業ロボ1号" : "運搬ロボ1号");
      day_.robots.push_back(std::make_unique<TPatDt>(r, static_cast<std::uint8_t>(i), 1,
                                                     static_cast<std::uint8_t>(i),
                                                     std::array<std::int16_t, floor_rules::kPoses>{}));
      day_.robots.back()->Attach(*floor_, day_.line.get());
      // Every memory gets its own EmptyMemory record carrying its number, so no test starts from
      // an unset program.
      TMemory_Rec empty[program_rules::kMemories];
      for (int m = 0; m < program_rules::kMemories; ++m) empty[m] = EmptyMemory(static_cast<std::uint8_t>(m));
      day_.robots.back()->LoadMemories(empty);
    }
    // The panels need their day before they can list robots, and the robot is selected before
    // program mode is switched on, so the editor opens on the work robot.
    Panels().AttachDay(day_);
    Panels().SetEditMode(true);
    Panels().ShowRobots();
    floor_->Show();
    floor_->SelectRobot(0);
    Panels().SetProgramMode(true);
  }
  // The floor was handed touch_ and day_ by reference, so it is torn down while both still exist.
  ~ProgramEditorTest() override { floor_.reset(); }

  TFloorPanels& Panels() { return floor_->Panels(); }
  Tgopoint& Editor() { return Panels().Editor(); }
  TPatDt& Robot(int i) { return *day_.robots[static_cast<std::size_t>(i)]; }
  // Clicks 10 pixels in from the left edge at half the line's height, and passes on whether the
  // driver could deliver the click.
  bool ClickLine(ui::ListBox& list, int line) {
    const ui::Rect r = list.ItemRect(line);
    return driver_.Click(list, ui::Point{r.left + 10, (r.top + r.bottom) / 2});
  }

  support::ManualTicks ticks_{1000};
  ui::TestDriver driver_;
  PausedDay day_;
  CountingDay touch_;
  std::unique_ptr<Tkorvat> floor_;
};

// Follows one custom program from its first place to an empty list. Pressing autopanel1 makes the
// memory a custom one, clicks in ListBox1 append steps, and after each stage the record, the
// editor and the floor are compared.
TEST_F(ProgramEditorTest, PlacesFromTheListsBecomeStepsOnTheEditorAndOnTheFloor) {
  Tgopoint& e = Editor();
  ASSERT_TRUE(e.Visible());
  ASSERT_EQ(e.ListBox1->Count(), 4);
  EXPECT_EQ(e.ListBox1->Items()[3], "2折丁合");
  EXPECT_FALSE(e.ListBox2->Visible()) << "a work robot has no pallet places";
  driver_.MouseDown("Tgopoint.autopanel1", {10, 10});
  ASSERT_EQ(Robot(0).Memories[0].Mode, program_rules::kCustomMode);
  ASSERT_TRUE(ClickLine(*e.ListBox1, 3));
  ASSERT_TRUE(ClickLine(*e.ListBox1, 0));
  EXPECT_EQ(Robot(0).Memories[0].Steps[1], 4);
  EXPECT_EQ(Robot(0).Memories[0].Steps[2], 1);
  ASSERT_EQ(e.CheckListBox1->Count(), 2);
  EXPECT_EQ(e.CheckListBox1->Items()[1], "出来本積み上げ");
  EXPECT_EQ(e.ListBox3->Items()[1], " 2");
  EXPECT_EQ(e.ListBox3->ItemIndex(), 0) << "the robot started at step 1";
  EXPECT_TRUE(e.CheckBox1->Checked());
  EXPECT_TRUE(floor_->CheckBox1->Checked());
  // Tab 0 is the active memory that was just written and tab 1 is still empty, so their marks
  // differ.
  EXPECT_EQ(e.TabControl1->Tabs()[0], "▼");
  EXPECT_EQ(e.TabControl1->Tabs()[1], "∨");
  // These panels go by step number, not by place: the steps hold places 4 and 1, yet panel 2 is
  // the one shown.
  EXPECT_TRUE(floor_->mempnl[2]->Visible());
  EXPECT_FALSE(floor_->mempnl[3]->Visible());
  // Writing a program counts as touching the robot.
  EXPECT_GT(touch_.drops, 0);
  // The end action: looping alone, laps shown as none.
  EXPECT_TRUE(e.ComboBox2->Enabled());
  EXPECT_EQ(e.ComboBox2->Caption(), "単独でﾙｰﾌﾟ");
  EXPECT_FALSE(e.ComboBox1->Enabled());
  EXPECT_EQ(e.ComboBox1->Caption(), "  ---");
  Panels().SetMemoryCaption(2, "夕方");
  EXPECT_EQ(e.ComboBox2->Items()[6], "統合P  夕方");
  // A wait mark.
  e.CheckListBox1->SetItemIndex(1);
  e.CheckListBox1->ClickCheck(1);
  EXPECT_EQ(Robot(0).Memories[0].WaitFlags[2], 1);
  EXPECT_EQ(Robot(0).RunWait[2], 1);
  // "１つ削除" and "クリア".
  ASSERT_TRUE(driver_.Click(*e.Button2));
  EXPECT_EQ(e.CheckListBox1->Count(), 1);
  EXPECT_FALSE(floor_->mempnl[2]->Visible());
  ASSERT_TRUE(driver_.Click(*e.Button3));
  EXPECT_EQ(e.CheckListBox1->Count(), 0);
  EXPECT_FALSE(e.CheckBox1->Enabled());
  // An empty program has nothing to run or to end, so its switch and its end action are both
  // disabled.
  EXPECT_FALSE(e.ComboBox2->Enabled());
  EXPECT_EQ(e.ComboBox2->Caption(), "       ---");
}

TEST_F(ProgramEditorTest, ABreakLocksEveryListBoxAndButton) {
  Tgopoint& e = Editor();
  driver_.MouseDown("Tgopoint.autopanel1", {10, 10});
  ClickLine(*e.ListBox1, 2);
  // A copy of the program as it stood before the lock, to be compared byte for byte after all the
  // attempts.
  const TMemory_Rec before = Robot(0).Memories[0];
  const int drops = touch_.drops;
  Panels().SetEditMode(false);
  EXPECT_FALSE(driver_.IsEnabled("Tgopoint.Button2"));
  EXPECT_FALSE(driver_.IsEnabled("Tgopoint.ListBox1"));
  EXPECT_FALSE(driver_.IsEnabled("Tgopoint.CheckBox1"));
  // These calls go straight to the editor's methods, past the disabled controls. The lock must
  // therefore hold inside the methods too, since the floor and the keys reach them without a
  // button.
  e.AddPlace(1);
  e.DeleteOne();
  e.ClearAll();
  e.SwitchMemory(2);
  e.ClickModePanel(0);
  e.SetWaitLine(0, true);
  e.TellPlace(4, true, true, false);
  driver_.MouseDown("Tgopoint.autopanel0", {10, 10});
  driver_.Key("Tgopoint", '3');
  EXPECT_EQ(std::memcmp(&before, &Robot(0).Memories[0], sizeof before), 0);
  EXPECT_EQ(Robot(0).ActiveMemory, 0);
  // A refused edit must not count as a touch either, or a break could cost the player the no-touch
  // clear.
  EXPECT_EQ(touch_.drops, drops);
  EXPECT_FALSE(e.CheckListBox1->Checked(0));
}

TEST_F(ProgramEditorTest, NumberKeysSwitchTheMemoryArrowsShowATabAndEnterRunsIt) {
  Tgopoint& e = Editor();
  // Keys count from 1 and memories from 0, so '2' runs memory 1 and brings its tab forward.
  ASSERT_TRUE(driver_.Key("Tgopoint", '2'));
  EXPECT_EQ(Robot(0).ActiveMemory, 1);
  EXPECT_EQ(e.TabControl1->TabIndex(), 1);
  // An arrow moves the tab alone. The floor then labels the number as the memory being edited, and
  // the label returns to the one in use when Enter runs it.
  ASSERT_TRUE(driver_.Key("Tgopoint", ui::VK_RIGHT));
  EXPECT_EQ(e.TabControl1->TabIndex(), 2);
  EXPECT_EQ(Robot(0).ActiveMemory, 1) << "showing a memory does not run it";
  EXPECT_EQ(floor_->Label10->Caption(), "操作ﾒﾓﾘ");
  EXPECT_EQ(floor_->Panel26->Caption(), "3");
  ASSERT_TRUE(driver_.Key("Tgopoint", ui::VK_RETURN));
  EXPECT_EQ(Robot(0).ActiveMemory, 2);
  EXPECT_EQ(floor_->Label10->Caption(), "使用ﾒﾓﾘ");
  // Three steps left from tab 2 go 1, 0, 4, which also shows that there are five tabs.
  ASSERT_TRUE(driver_.Key("Tgopoint", ui::VK_LEFT));
  ASSERT_TRUE(driver_.Key("Tgopoint", ui::VK_LEFT));
  ASSERT_TRUE(driver_.Key("Tgopoint", ui::VK_LEFT));
  EXPECT_EQ(e.TabControl1->TabIndex(), 4) << "the tabs wrap around";
  // The floor takes the same keys in program mode.
  ASSERT_TRUE(driver_.Key("Tkorvat", '5'));
  EXPECT_EQ(Robot(0).ActiveMemory, 4);
}

TEST_F(ProgramEditorTest, ACarrierWithoutAnAiChipWritesCustomProgramsOnlyAndTheArrowsWrap) {
  Tgopoint& e = Editor();
  ASSERT_TRUE(driver_.Click(*e.Button6));
  EXPECT_EQ(floor_->SelectedRobot, 1) << "▲ on the first robot selects the last";
  EXPECT_EQ(floor_->Label8->Caption(), "運搬ロボ1号");
  EXPECT_FALSE(e.autopanel0->Enabled());
  EXPECT_EQ(e.autotplabel0->Font().Color(), ui::clGray);
  EXPECT_FALSE(e.ListBox1->Visible());
  ASSERT_TRUE(e.ListBox2->Visible());
  EXPECT_EQ(e.ListBox2->Items()[2], "2折パレットセット");
  // Asks for AI mode directly although its panel is disabled; without the chip the memory has to
  // stay custom.
  e.ClickModePanel(0);
  EXPECT_EQ(Robot(1).Memories[0].Mode, program_rules::kCustomMode);
  ASSERT_TRUE(ClickLine(*e.ListBox2, 2));
  EXPECT_EQ(Robot(1).Memories[0].Steps[1], 22);
  ASSERT_TRUE(driver_.Click(*e.Button7));
  EXPECT_EQ(floor_->SelectedRobot, 0);
}

TEST_F(ProgramEditorTest, AnAiProgramIsWrittenAscendingAndARightClickOnTheFloorTakesAPlaceOut) {
  Tgopoint& e = Editor();
  // An empty memory is already in AI mode for a robot with the chip, so no mode panel is pressed
  // first.
  ASSERT_EQ(Robot(0).Memories[0].Mode, program_rules::kAiMode);
  // The places are told as 4, 1, 3 and listed as 1, 3, 4: an AI program is kept sorted, whatever
  // the order of the clicks.
  e.TellPlace(4, true, true, false);
  e.TellPlace(1, true, true, false);
  e.TellPlace(3, true, true, false);
  ASSERT_EQ(e.ListBox4->Count(), 3);
  EXPECT_EQ(e.ListBox4->Items()[0], "出来本積み上げ");
  EXPECT_EQ(e.ListBox4->Items()[2], "2折丁合");
  EXPECT_TRUE(floor_->aimempnl[3]->Visible());
  // The last two flags are swapped compared with the calls above, which turns adding the place
  // into taking it out. The places after it move up one line.
  e.TellPlace(3, true, false, true);
  ASSERT_EQ(e.ListBox4->Count(), 2);
  EXPECT_EQ(e.ListBox4->Items()[1], "2折丁合");
  EXPECT_FALSE(floor_->aimempnl[3]->Visible());
}

}  // namespace
