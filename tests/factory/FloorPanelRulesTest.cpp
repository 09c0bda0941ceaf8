/*
 * Checks the rules behind the floor's side panel and the step panels drawn over the floor, without
 * opening a window. The first tests call small functions and counters that turn speeds, pace,
 * stock and robot state into captions, positions and colours. The later ones run a robot's memory
 * through Tal_memp, which places its panels at the coordinates held by TPlaceTags. The tags
 * therefore have to be bound to their columns before a memory is shown. Step, panel and preset
 * numbers start at 1, and a place of 0 means that a panel is not in use.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "factory/FloorPanelRules.h"
#include "factory/FloorRobot.h"
#include "factory/OrderTestKit.h"
#include "factory/Orders.h"
#include "factory/PlaceTags.h"
#include "factory/Roster.h"
#include "factory/StepPanels.h"

namespace {

namespace pr = panel_rules;

// The record starts zeroed, so a test begins with a robot that has just a chip and a name and sets
// the state it needs itself.
TPatDt Robot(std::uint8_t chip = 1) {
  TGareg_Rec r{};
  r.AiChip = chip;
  SetRobotName(r, "万能ロボ1号");
  std::array<std::int16_t, floor_rules::kPoses> poses{};
  return TPatDt(r, 0, 1, 2, poses);
}

TEST(RatePresets, AnEmptyButtonShowsADashAndAClickOnItDoesNothing) {
  pr::RatePresetRow row;
  EXPECT_EQ(pr::RatePresetRow::Caption(0), "-");
  EXPECT_EQ(row.Clicked(2, false), std::nullopt);
  EXPECT_TRUE(row.AllEmpty());
}

TEST(RatePresets, AStoredSpeedIsTheCaptionAndALeftClickMovesTheBarUnlessLocked) {
  pr::RatePresetRow row;
  row.Set(3, 12);
  EXPECT_EQ(pr::RatePresetRow::Caption(row.Value(3)), "12");
  EXPECT_EQ(row.Clicked(3, false), 12);
  // The lock wins over the stored speed: the button keeps its caption, but the click gives no
  // value.
  EXPECT_EQ(row.Clicked(3, true), std::nullopt);
  EXPECT_FALSE(row.AllEmpty());
  row.Clear();
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(pr::RatePresetRow::Caption(row.Value(k)), "-");
}

TEST(PaceMarker, StandsInTheMiddleOnTimeAndMovesTowardFastWhenAhead) {
  // The left edge is 48 minus the pace: 30 ahead gives 18, 30 behind gives 78.
  EXPECT_EQ(pr::PaceMarkerLeft(0), 48);
  EXPECT_EQ(pr::PaceMarkerLeft(30), 18);
  EXPECT_EQ(pr::PaceMarkerLeft(-30), 78);
}

TEST(SheetCounters, NeverGoBelowZeroAndTheSameBundleCountChangesNothing) {
  pr::SheetCounters c;
  c.Start(1, 2);
  // The result tells whether the count went down: 1 to 0 is true, and at 0 the call returns false
  // and leaves it.
  EXPECT_TRUE(c.DecBundles());
  EXPECT_FALSE(c.DecBundles());
  EXPECT_EQ(c.Bundles(), 0);
  EXPECT_EQ(pr::SheetCounters::CounterColour(c.Bundles()), ui::clGray);
  EXPECT_EQ(pr::SheetCounters::CounterColour(c.Pallets()), ui::clWhite);
  // The same bundle count: the pallets stay, though they differ.
  EXPECT_FALSE(c.SetRemaining(0, 9));
  EXPECT_EQ(c.Pallets(), 2);
  // A negative count is a grey 0.
  EXPECT_TRUE(c.SetRemaining(-4, -1));
  EXPECT_EQ(c.Bundles(), 0);
  EXPECT_EQ(c.Pallets(), 0);
  EXPECT_TRUE(c.SetRemaining(7, 1));
  EXPECT_EQ(c.Bundles(), 7);
  EXPECT_TRUE(c.DecPallets());
  EXPECT_FALSE(c.DecPallets());
}

TEST(SheetCounters, StartFromTheOrderAsTheFloorReckonsThem) {
  // 2 lots, 4 signatures of thickness 5: 27 books per bundle, 80 copies per signature bundle.
  Tjb_chu base(order_test::Even(1, 2, 4, 5));
  Tsg_chu order(base, 0, 17);
  // The two inputs are checked first, so that a change in how orders are reckoned fails here and
  // not as an unexplained bundle count.
  ASSERT_EQ(order.BooksPerBundle, 27);
  ASSERT_EQ(order.CopiesPerSignatureBundle[1], 80);
  EXPECT_EQ(pr::BundlesToLoad(order, 1), 15);
}

TEST(OrderTexts, CurlFeeAndTheSwitchMessage) {
  EXPECT_EQ(pr::CurlText(1), "良い");
  EXPECT_EQ(pr::CurlText(2), "普通");
  EXPECT_EQ(pr::CurlText(3), "悪い");
  EXPECT_EQ(pr::FeeText(35, false), "35万円");
  EXPECT_EQ(pr::FeeText(35, true), "ﾎﾙﾀﾞｰ");
  EXPECT_EQ(pr::SwitchMessageText("Ａ"), "chenge Ａ");
  EXPECT_EQ(pr::SwitchMessageColour(-1), ui::clGreen);
  EXPECT_EQ(pr::SwitchMessageColour(0), ui::clGreen);
  EXPECT_EQ(pr::SwitchMessageColour(1), ui::clNavy);
  EXPECT_EQ(pr::SwitchMessageColour(2), ui::clMaroon);
}

TEST(PanelColours, FollowTheShownMemoryTheStopAndTheCurrentStep) {
  TPatDt r = Robot();
  r.ActiveMemory = 1;
  r.RunList[1] = 3;
  r.StepIndex = 2;
  // Memory 0 is not the active one, so its panel stays white although the step number matches. In
  // memory 1 the current step 2 is fuchsia and step 1 aqua; with StepIndex 0 the panel turns grey.
  EXPECT_EQ(pr::StepPanelColours(r, 0, 2), (pr::PanelColours{ui::clWhite, ui::clBlack}));
  EXPECT_EQ(pr::StepPanelColours(r, 1, 2), (pr::PanelColours{ui::clFuchsia, ui::clWhite}));
  EXPECT_EQ(pr::StepPanelColours(r, 1, 1), (pr::PanelColours{ui::clAqua, ui::clBlack}));
  r.StepIndex = 0;
  EXPECT_EQ(pr::StepPanelColours(r, 1, 1), (pr::PanelColours{ui::clGray, ui::clWhite}));
  r.StepIndex = 100;
  // In the AI case the panel is matched by the robot's target place, not by a step number.
  // Rechoose then overrides that highlight with yellow.
  r.TargetPlace = 4;
  EXPECT_EQ(pr::AiPanelColours(r, 1, 4), (pr::PanelColours{ui::clFuchsia, ui::clWhite}));
  r.Rechoose = 1;
  EXPECT_EQ(pr::AiPanelColours(r, 1, 4), (pr::PanelColours{ui::clYellow, ui::clBlack}));
}

// panels is built on tags, so tags must be declared first. The tags are bound before a test shows
// anything, because the panels take their positions from them.
class StepPanelsTest : public ::testing::Test {
 protected:
  StepPanelsTest() : panels(tags) {
    std::array<std::uint8_t, 8> columns{1, 2, 3, 4, 5, 6, 7, 8};
    tags.BindPlaceTags(3, columns);
  }
  TPlaceTags tags;
  Tal_memp panels;
};

TEST_F(StepPanelsTest, EightStepsAtOnePlaceStackUpwardAndTheLastGoesRightAtTheTop) {
  TPatDt r = Robot();
  r.Memories[0].Mode = 1;
  for (int i = 1; i <= 8; ++i) r.Memories[0].Steps[i] = 1;
  r.Memories[0].WaitFlags[3] = 1;
  panels.ShowMemory(r, true);
  const Txz_ki& tag = tags.Tag(1);
  // The expected rows rest on this start. Seven panels 10 px apart go from 60 up to 0; an eighth
  // would stand at -10, so it stays at 0 and moves 22 px to the right.
  ASSERT_EQ(tag.PanelY, 60);
  for (int n = 1; n <= 7; ++n) {
    EXPECT_EQ(panels.StepEntries[n].Top, 60 - 10 * (n - 1)) << n;
    EXPECT_EQ(panels.StepEntries[n].Left, tag.PanelX) << n;
  }
  EXPECT_EQ(panels.StepEntries[8].Top, 0);
  EXPECT_EQ(panels.StepEntries[8].Left, tag.PanelX + 22);
  EXPECT_EQ(panels.PanelCount(1), 8);
  EXPECT_TRUE(panels.StepEntries[3].Waited);
  EXPECT_FALSE(panels.StepEntries[2].Waited);
  EXPECT_EQ(panels.CurrentStep, 1);

  // Taking the last step away frees its row; a step shown anew stands there again.
  panels.RemoveStep(r, 8);
  EXPECT_EQ(panels.PanelCount(1), 7);
  EXPECT_EQ(panels.StepEntries[8].Place, 0);
  panels.HideAll();
  EXPECT_EQ(panels.PanelCount(1), 0);
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(panels.StepEntries[n].Place, 0);
}

TEST_F(StepPanelsTest, OutsideProgramModeNothingIsShown) {
  TPatDt r = Robot();
  r.Memories[0].Mode = 1;
  // The memory does hold a step, so an empty panel here can only come from the false passed below.
  r.Memories[0].Steps[1] = 2;
  panels.ShowMemory(r, false);
  EXPECT_EQ(panels.StepEntries[1].Place, 0);
}

TEST_F(StepPanelsTest, AiPanelsStandAtTheirPlacesAndANewPlaceTakesTheFirstFreePanel) {
  TPatDt r = Robot();
  r.Memories[0] = {};
  // Mode 0 makes the memory a list of places for the AI in place of numbered steps, so the AI
  // panels are filled.
  r.Memories[0].Mode = 0;
  r.Memories[0].AiPlaces[1] = 3;
  r.Memories[0].AiPlaces[2] = 4;
  panels.ShowMemory(r, true);
  EXPECT_EQ(panels.AiEntries[1].Place, 3);
  EXPECT_EQ(panels.AiEntries[1].Left, tags.Tag(3).PanelX);
  EXPECT_EQ(panels.AiEntries[1].Top, tags.Tag(3).PanelY);
  panels.RemoveAiPlace(r, 3);
  EXPECT_EQ(panels.AiEntries[1].Place, 0);
  // The 3 does not choose the panel: place 5 goes to panel 1, which the removal has just freed,
  // while panel 2 still shows place 4.
  panels.AddStep(r, 3, 5);
  EXPECT_EQ(panels.AiEntries[1].Place, 5);
  panels.RemoveAiPlace(r, 9);  // no panel shows it
  EXPECT_EQ(panels.AiEntries[2].Place, 4);
}

}  // namespace
