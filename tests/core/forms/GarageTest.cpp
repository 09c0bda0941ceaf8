// The garage and the equipment form as the player works them: standby and work by right click
// with the six-at-work limit and the busy refusal, the items each kind takes, fitting and
// removing, the AI chip's kept programs, recolouring in both modes, renaming, rented robots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/SettingsRecord.h"
#include "core/forms/Equipment.h"
#include "core/forms/FormsTest.h"
#include "core/forms/Garage.h"
#include "core/forms/NameEntry.h"
#include "core/forms/OfficeHub.h"
#include "core/forms/Title.h"
#include "factory/RobotRecords.h"
#include "factory/Roster.h"
#include "factory/SpriteCompositor.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"
#include "ui/ScrollBar.h"

namespace core_test {
namespace {

// Each test starts a game, puts robots and parts straight into GameState, and then works the
// garage and the equipment form through the driver as mouse clicks. Robots and stock are set
// before the form that lists them is opened or refilled, since the lists are built from that
// state. Results are read from both sides, the records in GameState and what the controls show.
// The forms are reached through globals such as garege2 and Itemset, and the fixture's base frees
// those still open at the end.
class GarageTest : public FormsTest {
 protected:
  Tsmenu& NewGame() {
    // The names are stored before the business starts, and the hub is used only after Settle. The
    // new game already has one work robot at work, in slot 1 of kind 0, which the tests count on.
    CreateTitleAndHub()->Show();
    StoreName(GameState.FamilyName, "山田");
    StoreName(GameState.GivenName, "太郎");
    Open->StartBusiness(0);
    driver().Settle();
    return *smenu;
  }
  // One more own robot of the kind, at work or on standby, with its picture.
  static void AddOwn(int kind, bool atWork) {
    // Slots count from 1, so the raised count is also the index of the new robot: the first added
    // work robot gets slot 2. InUse is written after AddNewRobot so that the caller's choice is
    // the one that stands.
    const int slot = ++GameState.OwnedRobots[kind];
    gareg_rb->AddNewRobot(kind, kAutoColour);
    GameState.Robots[kind][slot].InUse = atWork ? 1 : 0;
  }
  Tgarege2& OpenGarage() {
    EXPECT_TRUE(driver().ChooseMenu("Tsmenu.N22"));
    // These checks are EXPECT because a fatal ASSERT can only stand in a function returning void,
    // and this one returns a reference.
    EXPECT_NE(garege2, nullptr);
    return *garege2;
  }
  // Five images belong to each kind, so the number is 5 * kind + slot: Image7 is carrier 2 (5 * 1
  // + 2) and Image11 is universal robot 1 (5 * 2 + 1). The standby panel of a robot has the number
  // after its image, Panel8 for Image7.
  void RightClick(int index) { EXPECT_TRUE(driver().MouseDown("Tgarege2.Image" + std::to_string(index), {8, 8}, ui::MouseButton::Right)); }
  void LeftClick(int index) { EXPECT_TRUE(driver().MouseDown("Tgarege2.Image" + std::to_string(index), {8, 8})); }
  static std::vector<std::string> Lines(const ui::ListBox& box) {
    std::vector<std::string> lines;
    for (int i = 0; i < box.Count(); ++i) lines.push_back(box.Items()[i]);
    return lines;
  }
};

TEST_F(GarageTest, ARightClickTogglesStandbyAndNeverMakesASeventhAtWork) {
  Tsmenu& hub = NewGame();
  // Four more work robots and one carrier join the robot the game starts with, 1 + 4 + 1 = 6,
  // which fills the limit. The second carrier is the one too many.
  for (int i = 0; i < 4; ++i) AddOwn(kWorkRobot, true);
  AddOwn(kCarrierRobot, true);
  AddOwn(kCarrierRobot, false);
  ::CountRobots();
  Tgarege2& garage = OpenGarage();
  EXPECT_EQ(RobotCounters.RobotsAtWork, 6);
  EXPECT_TRUE(garage.Panel8->Visible()) << "the second carrier waits";
  EXPECT_FALSE(garage.Panel7->Visible());
  EXPECT_FALSE(garage.Image8->Enabled()) << "an empty place";

  RightClick(7);  // the carrier on standby: six already at work
  EXPECT_EQ(GameState.Robots[1][2].InUse, 0);
  EXPECT_TRUE(garage.Panel8->Visible());
  // Going over the limit is refused silently, unlike a click on a busy robot, which brings up a
  // box.
  EXPECT_TRUE(driver().Boxes().empty());

  RightClick(1);  // a robot at work always goes on standby
  EXPECT_EQ(GameState.Robots[0][1].InUse, 0);
  EXPECT_TRUE(garage.Panel2->Visible());
  EXPECT_EQ(RobotCounters.RobotsAtWork, 5);
  // The same click that was refused before now succeeds, because five at work leave one place.
  RightClick(7);
  EXPECT_EQ(GameState.Robots[1][2].InUse, 1);
  EXPECT_FALSE(garage.Panel8->Visible());
  EXPECT_EQ(RobotCounters.RobotsAtWork, 6);
  EXPECT_EQ(hub.Icon(6)->Tag(), 12) << "the icons follow";
  Shot("garage-six.png");
}

TEST_F(GarageTest, ARobotStillAtWorkIsRefusedWithTheBusyBox) {
  NewGame();
  GameState.Robots[0][1].Busy = 1;
  GameState.MachineJobEndHour = 16;
  GameState.MachineJobEndMinute = 5;
  Tgarege2& garage = OpenGarage();
  // The answer is queued ahead of the click, since the box opens and waits while the click is
  // still being handled.
  driver().Answer(ui::mrOk);
  RightClick(1);
  ASSERT_EQ(driver().Boxes().size(), 1u);
  // The end time is taken from the two GameState fields, with the minute padded to two digits: 5
  // appears as 05.
  EXPECT_EQ(driver().Boxes()[0].text, "作業ロボ1号は現在作業中です。\n\n   < 終了時刻  16 : 05 >");
  EXPECT_EQ(GameState.Robots[0][1].InUse, 1);
  EXPECT_FALSE(garage.Panel2->Visible());
}

TEST_F(GarageTest, EachKindIsOfferedTheItemsItTakes) {
  NewGame();
  AddOwn(kCarrierRobot, true);
  AddOwn(kUniversalRobot, true);
  // A stock of 1 shows the bare name, a larger one adds the count, so 3 foot parts read ×3.
  GameState.ArmParts = 1;
  GameState.FootParts = 3;
  GameState.TurboEngines = 2;
  GameState.AiChips = 1;
  OpenGarage();
  LeftClick(1);
  ASSERT_TRUE(Itemset->Visible());
  EXPECT_EQ(Lines(*Itemset->ListBox2), (std::vector<std::string>{"アームパーツ", "フットパーツ ×3", "ＡＩチップ"}));
  // The next robot is clicked with the equipment form still open, so the same form has to refill
  // its lists for the new kind.
  LeftClick(6);
  EXPECT_EQ(Lines(*Itemset->ListBox2), (std::vector<std::string>{"ターボエンジン ×2", "ＡＩチップ"}));
  LeftClick(11);
  EXPECT_EQ(Lines(*Itemset->ListBox2),
            (std::vector<std::string>{"アームパーツ", "フットパーツ ×3", "ターボエンジン ×2", "ＡＩチップ"}));
  EXPECT_EQ(Itemset->Label1->Caption(), "万能ロボ1号");
}

TEST_F(GarageTest, EveryItemIsFittedAndRemovedThroughTheStock) {
  Tsmenu& hub = NewGame();
  AddOwn(kUniversalRobot, true);
  GameState.ArmParts = 1;
  GameState.FootParts = 1;
  GameState.TurboEngines = 1;
  GameState.AiChips = 1;
  OpenGarage();
  LeftClick(11);
  for (int n = 4; n > 0; --n) {
    // ListBox2 holds the stock and ListBox1 what is fitted. With one of each part the fitted line
    // disappears, so index 0 is the next part each time and the count runs 3, 2, 1, 0.
    Itemset->ListBox2->SetItemIndex(0);
    ASSERT_TRUE(driver().Click("TItemset.Button1"));
    EXPECT_EQ(Itemset->ListBox2->Count(), n - 1);
  }
  // A reference, so the same name shows the record after the fitting and again after the removing.
  // Parts are only moved: robot and stock together hold 4 throughout.
  const TGareg_Rec& robot = GameState.Robots[2][1];
  EXPECT_EQ(robot.Arm + robot.Foot + robot.Turbo + robot.AiChip, 4);
  EXPECT_EQ(GameState.ArmParts + GameState.FootParts + GameState.TurboEngines + GameState.AiChips, 0);
  EXPECT_EQ(Lines(*Itemset->ListBox1), (std::vector<std::string>{"アームパーツ", "フットパーツ", "ターボエンジン", "ＡＩチップ"}));
  EXPECT_EQ(garege2->Memo7->Text(), "");
  EXPECT_TRUE(hub.ITImage2->Visible()) << "the icon's marks are drawn anew";
  Shot("equipment-all-fitted.png");
  for (int n = 4; n > 0; --n) {
    // Removing starts from the last line, 3 down to 0, so the index is valid however short the
    // list has become.
    Itemset->ListBox1->SetItemIndex(n - 1);
    ASSERT_TRUE(driver().Click("TItemset.Button2"));
  }
  EXPECT_EQ(robot.Arm + robot.Foot + robot.Turbo + robot.AiChip, 0);
  EXPECT_EQ(GameState.ArmParts + GameState.FootParts + GameState.TurboEngines + GameState.AiChips, 4);
  EXPECT_EQ(Itemset->ListBox2->Count(), 4);
}

TEST_F(GarageTest, FittingOrRemovingOnABusyRobotChangesNothing) {
  NewGame();
  GameState.ArmParts = 1;
  // The foot part is written straight into the record, which gives the removal something to
  // refuse. Each refusal shows a box of its own, so an answer is queued before each of the two
  // clicks.
  GameState.Robots[0][1].Foot = 1;
  GameState.Robots[0][1].Busy = 1;
  OpenGarage();
  LeftClick(1);
  Itemset->ListBox2->SetItemIndex(0);
  driver().Answer(ui::mrOk);
  ASSERT_TRUE(driver().Click("TItemset.Button1"));
  Itemset->ListBox1->SetItemIndex(0);
  driver().Answer(ui::mrOk);
  ASSERT_TRUE(driver().Click("TItemset.Button2"));
  EXPECT_EQ(driver().Boxes().size(), 2u);
  EXPECT_EQ(GameState.ArmParts, 1);
  EXPECT_EQ(GameState.Robots[0][1].Arm, 0);
  EXPECT_EQ(GameState.Robots[0][1].Foot, 1);
}

TEST_F(GarageTest, RemovingTheAiChipDropsTheKeptPrograms) {
  NewGame();
  GameState.Robots[0][1].AiChip = 1;
  TMemoryBlock block{};
  // The block is kept under kind 0, slot 1, the robot clicked below. It has to be stored first, or
  // the final search would find nothing whether or not the chip's removal dropped it.
  ASSERT_NE(KeptPrograms().KeepBlock(block, 0, 1), 0);
  OpenGarage();
  LeftClick(1);
  Itemset->ListBox1->SetItemIndex(0);
  // A double click on a fitted item removes it just as Button2 does.
  ASSERT_TRUE(driver().DoubleClick("TItemset.ListBox1"));
  EXPECT_EQ(GameState.Robots[0][1].AiChip, 0);
  EXPECT_EQ(GameState.AiChips, 1);
  EXPECT_EQ(KeptPrograms().FindProgramHolder(0, 1), 0);
}

// Takes the place of the trial hub: it hands out the slot colours and counts the redraw calls.
// SetSlotColour writes to the first slot whatever robot is shown, which suits a test that
// recolours only robot 1.
struct TrialSlots : TrialEquipmentLink {
  std::vector<std::uint8_t> colours{0, 1, 2};
  int icons = 0, parts = 0;
  std::vector<std::uint8_t> SlotColours() override { return colours; }
  void SetSlotColour(std::uint8_t c) override { colours[0] = c; }
  void ShowRobotIcon(std::uint8_t) override { ++icons; }
  void RedrawPartsIcon() override { ++parts; }
};

TEST_F(GarageTest, RecolouringSkipsTheOtherRobotsColoursInBothModes) {
  Tsmenu& hub = NewGame();
  AddOwn(kWorkRobot, false);  // blue, after the first one's red
  ASSERT_EQ(GameState.Robots[0][2].Colour, 1);
  OpenGarage();
  LeftClick(1);
  ASSERT_TRUE(driver().Click("TItemset.Button4"));
  EXPECT_EQ(GameState.Robots[0][1].Colour, 2) << "blue is the other robot's";

  // A trial stage: the colours of the stage's slots are skipped, and the trial hub is told.
  TrialSlots slots;
  Itemset->AttachTrial(&slots);
  TrialStage = 1;
  // The colour goes back to 0 so that the second pass starts like the first: 1 is taken by the
  // second slot, and 2 is the next one free.
  GameState.Robots[0][1].Colour = 0;
  GameState.Robots[0][1].AiChip = 1;
  ASSERT_TRUE(driver().Click("TItemset.Button4"));
  // Two robots: the first two slot colours count, the third slot's 2 does not.
  EXPECT_EQ(GameState.Robots[0][1].Colour, 2);
  EXPECT_EQ(slots.colours[0], 2);
  EXPECT_EQ(slots.icons, 1);
  // The chip was written straight into the record, so the form must read the robot again before
  // the list has a line to select.
  Itemset->RefreshRobot();
  Itemset->ListBox1->SetItemIndex(0);
  ASSERT_TRUE(driver().Click("TItemset.Button2"));
  EXPECT_EQ(GameState.Robots[0][1].AiChip, 1) << "a stage's robot keeps its chip";
  TrialStage = 0;
  // The form outlives this test's local slots, so the link is taken away before they go out of
  // scope.
  Itemset->AttachTrial(nullptr);
  (void)hub;
}

TEST_F(GarageTest, RenamingGoesThroughTheNameEntry) {
  NewGame();
  OpenGarage();
  LeftClick(1);
  // The steps are queued first because the click on Button5 returns only once the name entry has
  // closed; they run while it is open.
  driver().Then([this] {
    ASSERT_NE(Namein, nullptr);
    EXPECT_EQ(Namein->Left(), Itemset->Left());
    driver().Type("Tnamein.Edit1", "ハヤテ");
    driver().Click("Tnamein.Button1");
  });
  ASSERT_TRUE(driver().Click("TItemset.Button5"));
  EXPECT_EQ(base::sjis::DecodeField(GameState.Robots[0][1].Name), "ハヤテ");
  EXPECT_EQ(Itemset->Label1->Caption(), "ハヤテ");
}

TEST_F(GarageTest, ARentedRobotTakesNoItems) {
  NewGame();
  GameState.Money = 100000;
  // Position 1 of the scroll bar picks the carrier, so Button3 rents a robot into kind 1, slot 1,
  // which is Image6.
  smenu->ScrollBar2->ScrollTo(1);
  ASSERT_TRUE(driver().Click("Tsmenu.Button3"));
  // An own carrier would be offered these engines, so the empty list comes from the renting and
  // not from an empty stock.
  GameState.TurboEngines = 2;
  GameState.Robots[1][1].AiChip = 1;
  OpenGarage();
  LeftClick(6);
  EXPECT_EQ(Itemset->Label3->Caption(), kRentedCaption);
  EXPECT_EQ(Itemset->ListBox2->Count(), 0);
  EXPECT_FALSE(Itemset->Button4->Enabled());
  Itemset->ListBox1->SetItemIndex(0);
  ASSERT_TRUE(driver().Click("TItemset.Button2"));
  EXPECT_EQ(GameState.Robots[1][1].AiChip, 1);
  EXPECT_EQ(GameState.AiChips, 0);
}

TEST_F(GarageTest, TheGarageKeepsItsPlaceAndOpensAgainAfterTheHubsHiding) {
  Tsmenu& hub = NewGame();
  Tgarege2& garage = OpenGarage();
  garage.SetBounds(300, 200, garage.Width(), garage.Height());
  // The open garage is noted before it is closed, and this mark makes the later call with 1 open
  // it again. The position is stored separately, in the garage's entry of Settings.Windows.
  hub.SaveOrRestoreSubforms(0);
  EXPECT_EQ(Settings.WindowOpen(kOpenGarage), 1);
  garage.Close();
  // Settle lets the closed form be freed. The garage reference is dead from here on, so the checks
  // use the global pointer, which is null until the form is made anew.
  driver().Settle();
  EXPECT_EQ(garege2, nullptr);
  EXPECT_EQ(Settings.Windows[kWinGarage].Left, 300);
  hub.SaveOrRestoreSubforms(1);
  ASSERT_NE(garege2, nullptr);
  EXPECT_EQ(garege2->Left(), 300);
  EXPECT_EQ(garege2->Top(), 200);
}

}  // namespace
}  // namespace core_test
