/*
 * Checks the running of a binding line: how its stations are built from an order and a machine,
 * what one cycle does to them, and how the line moves between running, stopped, ready, starting
 * and finished. A cycle first lets each station consume a unit, which may jam, stop or run empty;
 * the outcome decides whether a book counts and whether the line goes on. Books make bundles,
 * bundles fill the output, and robots move them through numbered places. Tests call MakeOrder
 * before Build, then seed the shared random generator to choose the outcome. The fixture records
 * display calls and message boxes, so their order and number are checked too.
 */
#include "factory/Line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/NewGame.h"
#include "core/Random.h"
#include "core/SaveValidation.h"
#include "factory/LineTestKit.h"

namespace {

using line_test::LineTest;
using line_test::SeedFor;
using order_test::Sig;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace rules = line_rules;

// --- building the stations ---

struct SetUpCase {
  const char* name;
  std::uint8_t thickness, holders, onHand, curl;
  // A bundle is 16 units per thickness class, the capacity is one bundle plus one per holder, and
  // two bundles are inside at the start whatever the holders. Thickness 3 with 2 holders gives 48,
  // 144 and 96.
  std::int32_t unitsPerBundle, capacity, units;
  // There is room while the units do not exceed the capacity: 32 of 32 has room, 32 of 16 has not.
  std::uint8_t hasRoom;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of its raw bytes.
void PrintTo(const SetUpCase& c, std::ostream* os) { *os << c.name; }

class StationSetUpTest : public LineTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(StationSetUpTest, TakesStockFromThicknessAndHolders) {
  const SetUpCase& c = GetParam();
  MakeOrder(2, {{c.thickness, c.curl, 0, c.onHand}});
  Tal_sg& line = Build(c.holders);
  const Tch_sg& s = line.Station(1);
  EXPECT_EQ(s.UnitsPerBundle, c.unitsPerBundle);
  EXPECT_EQ(s.Capacity, c.capacity);
  EXPECT_EQ(s.Units, c.units);
  EXPECT_EQ(s.HasRoom, c.hasRoom);
  EXPECT_EQ(s.PalletCount, c.onHand);
  EXPECT_EQ(s.ThicknessClass, c.thickness);
  EXPECT_EQ(s.Curl, c.curl);
  EXPECT_EQ(s.LampColour, line_test::kUnlit);
  EXPECT_EQ(s.InTransit, 0);
  EXPECT_EQ(line.LineState, rules::kRunning);
}

// The last argument turns each case's name into the suffix of its test name, so names have to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, StationSetUpTest,
    ::testing::Values(SetUpCase{"ThickNoHolder", 1, 0, 0, 1, 16, 16, 32, 0},
                      SetUpCase{"ThickOneHolder", 1, 1, 24, 2, 16, 32, 32, 1},
                      SetUpCase{"MiddleTwoHolders", 3, 2, 7, 3, 48, 144, 96, 1},
                      SetUpCase{"ThinNoHolder", 5, 0, 12, 1, 80, 80, 160, 0},
                      SetUpCase{"ThinTwoHolders", 5, 2, 1, 2, 80, 240, 160, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineTest, TroubleOddsFollowTheWearClass) {
  struct Odds {
    std::uint16_t trouble, stop;
    std::uint8_t loss;
  };
  // Wear 0..9, and a value past the table that counts as the worst class.
  const Odds expected[] = {{0, 0, 0},   {0, 0, 0},   {0, 0, 0},  {0, 0, 0},  {300, 0, 4}, {160, 0, 5},
                           {100, 0, 6}, {50, 15, 7}, {40, 10, 8}, {30, 5, 9}, {30, 5, 9}};
  // Troubles begin at wear 4 and stops at wear 7. From wear 4 on the largest loss equals the wear
  // class, and a lower odds number means a more frequent event.
  MakeOrder(1, {{2}});
  for (std::uint8_t w = 0; w <= 10; ++w) {
    const Tch_sg& s = Build(1, w).Station(1);
    EXPECT_EQ(s.TroubleOdds, expected[w].trouble) << "wear " << int(w);
    EXPECT_EQ(s.StopOdds, expected[w].stop) << "wear " << int(w);
    EXPECT_EQ(s.LossMax, expected[w].loss) << "wear " << int(w);
  }
}

TEST_F(LineTest, StationsTakeTheirColumnsHoldersWearAndPlacesFromTheTables) {
  MakeOrder(1, {{1}, {2}, {3}});
  // Fold 1 on machine 4, fold 2 on machine 2, fold 3 on machine 7, as the settings may assign.
  view_.columns[1] = 4;
  view_.columns[2] = 2;
  view_.columns[3] = 7;
  // Holders and wear are indexed by machine, not by fold. Each machine gets different values so
  // that a lookup by the fold number would show up in the checks below.
  holders_[4] = 2;
  wear_[4] = 9;
  holders_[2] = 0;
  wear_[2] = 5;
  holders_[7] = 1;
  wear_[7] = 0;
  Tal_sg& line = Rebuild();
  ASSERT_EQ(line.Stations.size(), 3u);
  EXPECT_EQ(line.Station(1).Column, 4);
  EXPECT_EQ(line.Station(1).Capacity, 16 * 3);
  EXPECT_EQ(line.Station(1).TroubleOdds, 30);
  EXPECT_EQ(line.Station(2).HasRoom, 0);
  EXPECT_EQ(line.Station(2).TroubleOdds, 160);
  EXPECT_EQ(line.Station(3).TroubleOdds, 0);
  // The x position follows the machine too: fold 1 stands on machine 4, three steps of 48 to the
  // right of the first one at 200.
  EXPECT_EQ(line.Station(1).UpperX, 200 + 48 * 3);
  EXPECT_EQ(line.Station(1).LowerX, 200 + 48 * 3);
  EXPECT_EQ(line.Station(3).UpperX, 200 + 48 * 6);
  EXPECT_EQ(line.Stack.UpperX, 112);
  EXPECT_EQ(line.Stack.LowerX, 72);
  EXPECT_EQ(line.Switch.UpperX, 152);
  EXPECT_EQ(line.StationColumn(3), 7);
}

TEST_F(LineTest, TheLineIsBuiltFromTheMachineOfTheOrdersBinding) {
  MakeOrder(1, {{2}, {4}});
  GameState.Machines[2].Holders[3] = 2;
  GameState.Machines[2].Wear[3] = 8;
  GameState.Machines[2].Holders[5] = 0;
  GameState.Machines[2].Wear[5] = 4;
  // Fold 1 goes to machine column 5 and fold 2 to column 3. Fold 2 has thickness 4, so a bundle is
  // 64 units, and two holders make room for three of them.
  GameState.FoldMachine[1] = 5;
  GameState.FoldMachine[2] = 3;
  view_.columns = GameState.FoldMachine;
  Tal_sg line(*order_, view_, GameState.Machines[2].Holders, GameState.Machines[2].Wear, GameState.FoldMachine);
  EXPECT_EQ(line.StationColumn(1), 5);
  EXPECT_EQ(line.Station(1).HasRoom, 0);
  EXPECT_EQ(line.Station(1).TroubleOdds, 300);
  EXPECT_EQ(line.Station(2).Capacity, 64 * 3);
  EXPECT_EQ(line.Station(2).StopOdds, 10);
}

TEST_F(LineTest, AFoldWithoutAGatheringMachineHasNoHolderAndNoWear) {
  MakeOrder(1, {{2}, {2}});
  view_.columns[1] = 1;
  view_.columns[2] = 0;  // a damaged record: fold 2 on no machine
  // All eight real columns get holders and heavy wear, so a station that borrowed any of them
  // would show a capacity of 96 and odds of 30.
  for (int c = 1; c <= 8; ++c) {
    holders_[c] = 2;
    wear_[c] = 9;
  }
  Tal_sg& line = Rebuild();
  EXPECT_EQ(line.Station(2).Column, 0);
  EXPECT_EQ(line.Station(2).Capacity, 32);
  EXPECT_EQ(line.Station(2).TroubleOdds, 0);
}

TEST_F(LineTest, AStationWithoutHolderAcceptsABundleOnlyOnceDownToOneBundle) {
  MakeOrder(1, {{3}});
  Tch_sg& s = Build(0).Station(1);
  ASSERT_EQ(s.HasRoom, 0);
  // The station starts with two bundles, 96 units, and has a capacity of one. 47 cycles leave 49,
  // one too many; the next reaches 48 and opens the room.
  for (int i = 0; i < 47; ++i) s.Consume();
  EXPECT_EQ(s.Units, 49);
  EXPECT_EQ(s.HasRoom, 0);
  s.Consume();
  EXPECT_EQ(s.Units, 48);
  EXPECT_EQ(s.HasRoom, 1);
}

// --- one station cycle ---

TEST_F(LineTest, TheGaugeFollowsTheLevelsOfTheThickness) {
  MakeOrder(1, {{3}});
  Tch_sg& s = Build(1).Station(1);  // 96 units: 32 levels
  s.Consume();                      // 95: still 32 levels
  s.Consume();
  s.Consume();  // 93: 31 levels
  // The level is the units divided by the thickness, rounded up, and the gauge is redrawn when it
  // changes. 95 and 94 still give 32, so three cycles make a single call.
  EXPECT_THAT(view_.Of("gauge"), ElementsAre("gauge 1 down 32 31"));
}

TEST_F(LineTest, AJamLosesSheetsAndLightsTheJamLampFor500Ms) {
  MakeOrder(1, {{2}});
  Tch_sg& s = Build(1, 9).Station(1);  // odds 30, stop 5, loss up to 9
  // A trouble (5 of 30), not a stop (not 2 of 5), then the loss drawn from 9.
  std::uint32_t seed = SeedFor({{30, 5}, {5, 3}, {9, 6}});
  SeedRandom(seed);
  EXPECT_EQ(s.Consume(), CycleResult::Jam);
  // One unit goes into the book and six more are lost in the jam, leaving 57 of 64.
  EXPECT_EQ(s.Units, 64 - 1 - 6);
  EXPECT_EQ(s.JamUntil, static_cast<std::int32_t>(ui::TickCount() + 500));
  EXPECT_THAT(view_.Of("jam"), ElementsAre("jam 1 yellow"));
  // Checked on both sides of the limit: at 499 ms the lamp stays yellow, at 500 ms it goes out.
  ticks_.Advance(499);
  s.CheckJamLamp();
  EXPECT_EQ(view_.Of("jam").size(), 1u);
  ticks_.Advance(1);
  s.CheckJamLamp();
  EXPECT_THAT(view_.Of("jam"), ElementsAre("jam 1 yellow", "jam 1 unlit"));
  EXPECT_EQ(s.JamUntil, 0);
}

TEST_F(LineTest, AStopKeepsTheJamLampRedUntilTheRestart) {
  MakeOrder(1, {{2}});
  Tch_sg& s = Build(1, 9).Station(1);
  SeedRandom(SeedFor({{30, 5}, {5, 2}, {9, 0}}));
  EXPECT_EQ(s.Consume(), CycleResult::Stop);
  // A stop sets no end time, so CheckJamLamp finds nothing to expire, however long the wait.
  EXPECT_EQ(s.JamUntil, 0);
  ticks_.Advance(5000);
  s.CheckJamLamp();
  EXPECT_THAT(view_.Of("jam"), ElementsAre("jam 1 red"));
}

TEST_F(LineTest, RunningEmptyWinsOverAJamAndNeverGoesBelowZero) {
  MakeOrder(1, {{2}});
  Tch_sg& s = Build(1, 9).Station(1);
  s.Units = 3;
  // One unit used and eight lost would take 3 units to -6. The count is held at 0, and the result
  // reports the empty station instead of the jam.
  SeedRandom(SeedFor({{30, 5}, {5, 4}, {9, 8}}));
  EXPECT_EQ(s.Consume(), CycleResult::RanEmpty);
  EXPECT_EQ(s.Units, 0);
  EXPECT_THAT(view_.Of("stock"), ElementsAre("stock 1 red"));
}

TEST_F(LineTest, TroublesAndStopsByWearClass) {
  MakeOrder(1, {{5}});
  const int cycles = 60000;
  for (std::uint8_t w = 0; w <= 9; ++w) {
    Tch_sg& s = Build(1, w).Station(1);
    SeedRandom(1234u + w);
    int troubles = 0, stops = 0;
    for (int i = 0; i < cycles; ++i) {
      // Refilled before each cycle, since running empty would hide the jam or stop being counted.
      s.Units = 1000;
      const CycleResult r = s.Consume();
      // A stop is a trouble as well and goes into both counts, because the stop draw is made after
      // a trouble has been drawn.
      troubles += r == CycleResult::Jam || r == CycleResult::Stop;
      stops += r == CycleResult::Stop;
    }
    if (w < 4) {
      EXPECT_EQ(troubles, 0) << "wear " << int(w);
    } else {
      // Within a quarter of the expected count (far beyond chance at these counts).
      const double expected = double(cycles) / rules::kTroubleOdds[w - 4];
      // Wear 4 has odds of 300, so about 200 troubles are expected and 150 to 250 accepted.
      EXPECT_NEAR(troubles, expected, expected / 4) << "wear " << int(w);
    }
    if (w < 7) {
      EXPECT_EQ(stops, 0) << "wear " << int(w);
    } else {
      // Based on the troubles that really occurred, so their spread does not add to that of the
      // stops. The extra 3 below widens the band for small counts.
      const double expected = double(troubles) / rules::kStopOdds[w - 7];
      EXPECT_NEAR(stops, expected, expected / 3 + 3) << "wear " << int(w);
    }
  }
}

TEST_F(LineTest, EveryStationDrawsOnceACycleEvenWithoutTroubles) {
  MakeOrder(1, {{2}, {2}, {2}});
  Tal_sg& line = Build(1, 0);
  SeedRandom(77);
  Cycle();
  const std::uint32_t after = RandomState();
  SeedRandom(77);
  // Random(0) still advances the generator. A station without wear therefore uses up one draw like
  // any other, which StartSeed below depends on.
  for (int k = 0; k < 3; ++k) Random(0);
  EXPECT_EQ(after, RandomState());
  EXPECT_EQ(line.CyclesInBundle, 1);
}

// --- the binder's cycle ---

TEST_F(LineTest, ACycleRunsEveryCycleDivisorTicksWhileRunning) {
  MakeOrder(1, {{2}});
  Tal_sg& line = Build();
  // The first argument says whether to set the divisor or just read it, so the second call returns
  // 3 and ignores the 9.
  EXPECT_EQ(line.SetSpeed(true, 3), 3);
  EXPECT_EQ(line.SetSpeed(false, 9), 3);
  std::vector<int> books;
  for (int t = 0; t < 7; ++t) {
    line.Step();
    books.push_back(line.CyclesInBundle);
  }
  // With a divisor of 3 the cycles fall on the third and sixth tick; the seventh begins the next
  // wait.
  EXPECT_THAT(books, ElementsAre(0, 0, 1, 1, 1, 2, 2));
  // Stopped, ready or finished: the ticks do not count and no cycle runs.
  for (std::uint8_t state : {rules::kFinished, rules::kStopped, rules::kReady}) {
    line.LineState = state;
    for (int t = 0; t < 10; ++t) line.Step();
    EXPECT_EQ(line.CyclesInBundle, 2);
  }
}

TEST_F(LineTest, BooksAreCountedOnlyOnCyclesWithoutJamOrStop) {
  MakeOrder(1, {{2}});
  Tal_sg& line = Build(1, 9);
  const std::uint32_t good = SeedFor({{30, 0}});
  const std::uint32_t jam = SeedFor({{30, 5}, {5, 0}, {9, 0}});
  const std::uint32_t stop = SeedFor({{30, 5}, {5, 2}, {9, 0}});
  std::vector<int> books;
  // Seeding before each cycle fixes its outcome: a book, a jam, a book, a stop. The count moves on
  // the first and third alone.
  for (std::uint32_t seed : {good, jam, good, stop}) {
    SeedRandom(seed);
    Cycle();
    books.push_back(line.CyclesInBundle);
  }
  EXPECT_THAT(books, ElementsAre(1, 1, 2, 2));
  // The jam and the stop each showed the remaining work; the stop stopped the line.
  EXPECT_EQ(view_.Of("remaining").size(), 2u);
  EXPECT_EQ(line.LineState, rules::kReady);
}

TEST_F(LineTest, TheBundleIsDoneOnItsLastBook) {
  MakeOrder(1, {{2}});
  Tal_sg& line = Build();
  const int per = order_->BooksPerBundle;
  // Enough stock for the whole bundle, so that the station cannot run empty and stop the line
  // first.
  line.Station(1).Units = 10000;
  for (int i = 0; i < per - 1; ++i) Cycle();
  EXPECT_EQ(line.OutputLevel, 0);
  Cycle();
  EXPECT_EQ(line.OutputLevel, 1);
  EXPECT_EQ(line.BundlesDone, 1);
  // The book count starts again at zero with the new bundle, and the line keeps running as the
  // output is far from full.
  EXPECT_EQ(line.CyclesInBundle, 0);
  EXPECT_THAT(view_.Of("output"), ElementsAre("output + 1"));
  EXPECT_EQ(line.LineState, rules::kRunning);
}

TEST_F(LineTest, TheEighthBundleStopsTheLineAndTakingOneMakesItReady) {
  // A larger order than in the next finishing test, so that this bundle fills the output without
  // ending the order.
  MakeOrder(2, {{2}});
  Tal_sg& line = Build();
  line.OutputLevel = 7;
  line.CyclesInBundle = static_cast<std::uint16_t>(order_->BooksPerBundle - 1);
  Cycle();
  EXPECT_EQ(line.OutputLevel, 8);
  EXPECT_EQ(line.LineState, rules::kStopped);
  EXPECT_THAT(view_.Of("status"), ElementsAre("status red"));
  ASSERT_TRUE(line.CanTakeFromOutput());
  line.TakeFromOutput();
  EXPECT_EQ(line.OutputLevel, 7);
  // Making space does not restart the line. It becomes ready and waits for the switch to start it
  // up.
  EXPECT_EQ(line.LineState, rules::kReady);
  EXPECT_THAT(view_.Of("status"), ElementsAre("status red", "status magenta"));
  // The display gets the level of the bundle concerned: the new level when one is added, the old
  // one when it is taken.
  EXPECT_THAT(view_.Of("output"), ElementsAre("output + 8", "output - 8"));
}

TEST_F(LineTest, TakingFromAFullStackWithAStationEmptyKeepsTheLineStopped) {
  MakeOrder(2, {{2}, {2}});
  Tal_sg& line = Build();
  line.OutputLevel = 8;
  line.LineState = rules::kStopped;
  line.Station(2).Units = 0;
  line.TakeFromOutput();
  // Both causes of the stop have to be gone before the line is ready, and here the space in the
  // output is not enough while station 2 is empty.
  EXPECT_EQ(line.LineState, rules::kStopped);
  EXPECT_THAT(view_.Of("status"), IsEmpty());
  // Loading the empty station while stopped makes the line ready.
  line.LoadStation(4);
  EXPECT_EQ(line.LineState, rules::kReady);
  EXPECT_THAT(view_.Of("stock"), ElementsAre("stock 2 blue"));
}

TEST_F(LineTest, TheLastBundleFinishesTheLineEvenWhenItFillsTheStack) {
  MakeOrder(1, {{2}});
  Tal_sg& line = Build();
  // One book before the end of the order, with seven bundles in the output: the last bundle both
  // completes the 24 and fills the stack. Finished has to win, or taking a bundle away would make
  // the line ready again.
  line.BundlesDone = 23;
  line.OutputLevel = 7;
  line.CyclesInBundle = static_cast<std::uint16_t>(order_->BooksPerBundle - 1);
  Cycle();
  EXPECT_EQ(line.BundlesDone, 24);
  EXPECT_EQ(line.OutputLevel, 8);
  EXPECT_EQ(line.LineState, rules::kFinished);
  EXPECT_THAT(view_.Of("status"), ElementsAre("status black"));
  for (int t = 0; t < 50; ++t) line.Step();
  EXPECT_EQ(line.BundlesDone, 24);
  // Taking the eighth bundle away leaves it finished.
  line.TakeFromOutput();
  EXPECT_EQ(line.LineState, rules::kFinished);
}

TEST_F(LineTest, ARunningEmptyStationStopsTheLineRed) {
  MakeOrder(1, {{1}, {1}});
  Tal_sg& line = Build();
  line.Station(2).Units = 1;
  Cycle();
  EXPECT_EQ(line.LineState, rules::kStopped);
  // Unlike a jam or a stop, running empty does not spoil the book, because the last unit still
  // went into it.
  EXPECT_EQ(line.CyclesInBundle, 1);  // the cycle still made its book
  EXPECT_THAT(view_.Of("status"), ElementsAre("status red"));
  EXPECT_THAT(view_.Of("stock"), ElementsAre("stock 2 red"));
}

TEST_F(LineTest, AnimToggleFlipsOnceAfterEachCycle) {
  MakeOrder(1, {{2}});
  Tal_sg& line = Build();
  line.SetSpeed(true, 2);
  std::vector<int> phases;
  for (int t = 0; t < 4; ++t) {
    line.Step();
    // Read twice per tick on purpose: the first read after a cycle flips the phase, and the second
    // must return the same value. With a divisor of 2 the cycles fall on ticks 2 and 4.
    phases.push_back(line.AnimToggle());
    phases.push_back(line.AnimToggle());
  }
  EXPECT_THAT(phases, ElementsAre(0, 0, 1, 1, 1, 1, 0, 0));
}

// --- start-up ---

TEST_F(LineTest, PressingTheSwitchStartsUpAndResetsTheLamps) {
  MakeOrder(1, {{2}, {2}});
  Tal_sg& line = Build();
  line.LineState = rules::kReady;
  line.StartCycles = 7;
  line.AdvanceState();
  EXPECT_EQ(line.LineState, rules::kStarting);
  EXPECT_EQ(line.StartCycles, 0);
  // Each station's lamps are cleared before the status turns yellow. A stale StartCycles is reset
  // as well, or the start-up would be cut short.
  EXPECT_THAT(view_.calls, ElementsAre("stock 1 unlit", "jam 1 unlit", "stock 2 unlit", "jam 2 unlit", "status yellow"));
}

// A seed from which a start-up with `failures` failures before it, on a line of `folds`
// folds of wear 0, fails at cycle `point` (0: the draw that never fails).
std::uint32_t StartSeed(int folds, int failures, std::int32_t point) {
  // The search has no upper limit, so the point has to be one that the draw can give. It leaves
  // the generator used, and callers must seed it again with the result.
  for (std::uint32_t seed = 0;; ++seed) {
    SeedRandom(seed);
    // In the first cycle each station draws once before the fail point is drawn, so those draws
    // are taken off first.
    for (int k = 0; k < folds; ++k) Random(0);
    // Points 1 to 30 fail within the 30 cycles, later ones do not. That is 30 in 240 on the first
    // try and 30 in 480 after one failure, so each retry is more likely to succeed.
    if (Random(240 * (failures + 1)) == point) return seed;
  }
}

TEST_F(LineTest, AStartUpTakesExactly30Cycles) {
  MakeOrder(1, {{2}, {3}});
  Tal_sg& line = Build();
  line.LineState = rules::kStarting;
  line.StartFailures = 0;
  // Point 200 lies beyond the 30 cycles, so this start-up cannot fail.
  SeedRandom(StartSeed(2, 0, 200));
  for (int i = 0; i < 29; ++i) Cycle();
  EXPECT_EQ(line.LineState, rules::kStarting);
  EXPECT_EQ(line.StartFailPoint, 200);
  EXPECT_EQ(line.StartCycles, 29);
  EXPECT_EQ(line.CyclesInBundle, 29);  // books are made while starting up
  Cycle();
  EXPECT_EQ(line.LineState, rules::kRunning);
  EXPECT_EQ(line.StartCycles, 0);
  EXPECT_EQ(line.StartFailures, 0);
  EXPECT_THAT(view_.Of("status"), ElementsAre("status blue"));
}

TEST_F(LineTest, AFailedStartUpWaitsForTheSwitchAgain) {
  MakeOrder(1, {{2}});
  Tal_sg& line = Build();
  line.LineState = rules::kStarting;
  SeedRandom(StartSeed(1, 0, 12));
  for (int i = 0; i < 12; ++i) Cycle();
  // Back to ready, not stopped: the switch can be pressed again at once, and the failure count has
  // grown to widen the next draw.
  EXPECT_EQ(line.LineState, rules::kReady);
  EXPECT_EQ(line.StartFailures, 1);
  EXPECT_EQ(line.StartCycles, 0);
  EXPECT_THAT(view_.Of("status"), ElementsAre("status magenta"));
}

TEST_F(LineTest, AFailureAtCycle30WinsOverTheSuccess) {
  MakeOrder(1, {{2}});
  Tal_sg& line = Build();
  line.LineState = rules::kStarting;
  line.StartFailures = 2;
  SeedRandom(StartSeed(1, 2, 30));
  // Cycle 30 is both the drawn fail point and the end of the start-up, so the failure has to be
  // tested before the success.
  for (int i = 0; i < 30; ++i) Cycle();
  EXPECT_EQ(line.LineState, rules::kReady);
  EXPECT_EQ(line.StartFailures, 3);
}

TEST_F(LineTest, FailuresInARowStopCountingAtFive) {
  MakeOrder(1, {{2}});
  Tal_sg& line = Build();
  line.LineState = rules::kStarting;
  line.StartFailures = 5;
  // The span stays 240 x 6 after five failures: a point drawn from 1440.
  SeedRandom(StartSeed(1, 5, 3));
  for (int i = 0; i < 3; ++i) Cycle();
  EXPECT_EQ(line.LineState, rules::kReady);
  EXPECT_EQ(line.StartFailures, 5);
}

TEST_F(LineTest, AStopDuringTheStartUpEndsItAndClearsTheFailures) {
  MakeOrder(1, {{2}});
  Tal_sg& line = Build(1, 9);
  line.LineState = rules::kStarting;
  line.StartFailures = 3;
  line.StartCycles = 5;
  SeedRandom(SeedFor({{30, 5}, {5, 2}, {9, 0}}));
  Cycle();
  EXPECT_EQ(line.LineState, rules::kReady);
  // Stopping is not a failed start-up, so it is not added to the count; the three earlier failures
  // are forgotten and the next draw is from 240 again.
  EXPECT_EQ(line.StartFailures, 0);
  EXPECT_EQ(line.StartCycles, 5);  // no start-up check once stopped
}

// --- remaining work ---

TEST_F(LineTest, RemainingWorkIsShownUnclampedNearTheEnd) {
  MakeOrder(1, {{5, 1, 0, 5}});  // 80 units a bundle
  Tal_sg& line = Build();
  const int per = order_->BooksPerBundle;
  line.UpdateRemaining();
  // (24 x per - 160) / 80 bundles, rounded up; then the pallets beyond the 5 on hand.
  const int bundles = (24 * per - 160 + 79) / 80;
  const int pallets = (bundles - 5 + 23) / 24;
  line.BundlesDone = 23;
  // Nine books need nine units while 160 are inside and a bundle is on its way. The count falls
  // below zero and is shown as -1 instead of being raised to 0.
  line.CyclesInBundle = static_cast<std::uint16_t>(per - 9);  // 9 books left, 160 units inside
  line.Station(1).InTransit = 1;
  line.UpdateRemaining();
  EXPECT_THAT(view_.Of("remaining"),
              ElementsAre("remaining 1 " + std::to_string(bundles) + " " + std::to_string(pallets),
                          "remaining 1 -1 0"));
}

// --- place operations ---

TEST_F(LineTest, PlaceFlagsGoToTheirPositions) {
  MakeOrder(1, {{2}, {2}});
  Tal_sg& line = Build();
  // Upper places are 1 for the stack, 2 for the switch and fold + 2 for a station; lower ones are
  // 20 for the stack and fold + 20 for a station. Two folds therefore own 3, 4, 21 and 22.
  for (std::uint8_t p : {1, 2, 3, 4, 20, 21, 22}) line.SetPlaceFlag(p, 1);
  EXPECT_EQ(line.Stack.Occupied, 1);
  EXPECT_EQ(line.Stack.LowerOccupied, 1);
  EXPECT_EQ(line.Switch.Occupied, 1);
  EXPECT_EQ(line.Station(2).Occupied, 1);
  EXPECT_EQ(line.Station(2).LowerOccupied, 1);
  EXPECT_EQ(line.IsOccupied(1) + line.IsOccupied(2) + line.IsOccupied(3), 3);
  EXPECT_EQ(line.IsSecondOccupied(20) + line.IsSecondOccupied(22), 2);
  line.SetHasPallet(21, 1);
  line.SetSecondMark(20, 1);
  line.SetSecondMark(22, 1);
  EXPECT_EQ(line.HasPallet(21), 1);
  EXPECT_EQ(line.HasPallet(22), 0);
  EXPECT_EQ(line.GetSecondMark(20), 1);
  EXPECT_EQ(line.GetSecondMark(22), 1);
  EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(LineTest, TakingAndLoadingABundle) {
  MakeOrder(1, {{2, 1, 0, 2}});
  Tal_sg& line = Build(1);
  line.SetPlaceFlag(3, 1);
  line.TakeFromPallet(3);
  EXPECT_EQ(line.GetPalletCount(3), 1);
  EXPECT_EQ(line.IsCarrying(3), 1);
  line.TakeFromPallet(3);
  EXPECT_EQ(line.GetPalletCount(3), 0);
  line.Station(1).Units = 40;
  // Loading adds one bundle of 32 units to the 40 left. It also ends the carrying and frees the
  // place, so the robot need not reset the flag itself.
  line.LoadStation(3);
  EXPECT_EQ(line.Station(1).Units, 72);
  EXPECT_EQ(line.IsCarrying(3), 0);
  EXPECT_EQ(line.IsOccupied(3), 0);
  EXPECT_EQ(line.HasRoom(3), 0);  // 72 units, room for 64
  // Resetting a station's lower place delivers a full pallet of 24, whereas place 20 in the next
  // test empties the stack's pallet.
  line.ResetPlace(21);
  EXPECT_EQ(line.GetPalletCount(3), 24);
  EXPECT_THAT(view_.calls, ElementsAre("pallet 1 1 - 2", "pallet 1 1 - 1", "pallet 1 1 empty", "gauge 1 up 36",
                                       "loaded 1", "pallet 1 1 full"));
}

TEST_F(LineTest, TheStackUpPalletFillsAndIsCarriedOut) {
  MakeOrder(1, {{2}});
  Tal_sg& line = Build();
  line.OutputLevel = 3;
  line.Stack.PalletCount = 23;
  ASSERT_TRUE(line.CanTakeFromOutput());
  line.TakeFromOutput();
  line.PutOnStackPallet();
  EXPECT_EQ(line.GetPalletCount(1), 24);
  // Two bundles are still in the output, but the pallet is full at 24. Taking needs both a bundle
  // to take and a pallet with space for it.
  EXPECT_FALSE(line.CanTakeFromOutput());
  line.ResetPlace(20);
  EXPECT_EQ(line.GetPalletCount(1), 0);
  EXPECT_TRUE(line.CanTakeFromOutput());
  line.OutputLevel = 0;
  EXPECT_FALSE(line.CanTakeFromOutput());
  EXPECT_THAT(view_.calls, ElementsAre("output - 3", "stack + 23"));
}

// Every place operation with a place it does not take.
struct RangeCase {
  const char* name;
  // A plain function pointer is enough, as the lambdas below capture nothing.
  void (*call)(Tal_sg&, std::uint8_t);
  std::vector<std::uint8_t> refused;
  // The getters' lambdas also expect a zero here, so a place is listed if its value on a fresh
  // line is 0. Pallet counts start at 3 and a station with a holder has room, hence the empty
  // lists for those two.
  std::vector<std::uint8_t> taken;
};

// 0, 11, 19, 29 and 255 lie outside both ranges of places; the others are the first and last
// places of folds that this order lacks.
const std::vector<std::uint8_t> kNoStations = {0, 5, 10, 11, 19, 23, 28, 29, 255};

TEST_F(LineTest, APlaceOutOfRangeIsRefusedWithTheBox) {
  // Two folds: places 5..10 and 23..28 belong to folds the order does not have.
  MakeOrder(1, {{2, 1, 0, 3}, {2, 1, 0, 3}});
  const std::vector<RangeCase> cases = {
      {"SetPlaceFlag", [](Tal_sg& l, std::uint8_t p) { l.SetPlaceFlag(p, 1); }, kNoStations, {1, 2, 3, 4, 20, 21, 22}},
      {"IsOccupied", [](Tal_sg& l, std::uint8_t p) { EXPECT_EQ(l.IsOccupied(p), 0); }, {0, 5, 20, 21, 29}, {1, 2, 4}},
      {"IsSecondOccupied", [](Tal_sg& l, std::uint8_t p) { EXPECT_EQ(l.IsSecondOccupied(p), 0); },
       {1, 3, 23, 28, 19}, {20, 22}},
      {"GetPalletCount", [](Tal_sg& l, std::uint8_t p) { EXPECT_EQ(l.GetPalletCount(p), 0); }, {2, 5, 20, 21}, {}},
      {"IsCarrying", [](Tal_sg& l, std::uint8_t p) { EXPECT_EQ(l.IsCarrying(p), 0); }, {1, 2, 5, 21}, {3, 4}},
      {"HasRoom", [](Tal_sg& l, std::uint8_t p) { EXPECT_EQ(l.HasRoom(p), 0); }, {1, 5, 21}, {}},
      {"TakeFromPallet", [](Tal_sg& l, std::uint8_t p) { l.TakeFromPallet(p); }, {1, 5, 22}, {}},
      {"LoadStation", [](Tal_sg& l, std::uint8_t p) { l.LoadStation(p); }, {2, 5, 21}, {}},
      {"HasPallet", [](Tal_sg& l, std::uint8_t p) { EXPECT_EQ(l.HasPallet(p), 0); }, {3, 20, 23}, {21, 22}},
      {"SetHasPallet", [](Tal_sg& l, std::uint8_t p) { l.SetHasPallet(p, 1); }, {3, 20, 23}, {}},
      {"GetSecondMark", [](Tal_sg& l, std::uint8_t p) { EXPECT_EQ(l.GetSecondMark(p), 0); }, {1, 3, 23}, {20, 21}},
      {"SetSecondMark", [](Tal_sg& l, std::uint8_t p) { l.SetSecondMark(p, 1); }, {1, 3, 23}, {}},
      {"ResetPlace", [](Tal_sg& l, std::uint8_t p) { l.ResetPlace(p); }, {1, 3, 23, 29}, {}},
      {"StationColumn", [](Tal_sg& l, std::uint8_t f) { EXPECT_EQ(l.StationColumn(f), f == 1 || f == 2 ? f : 0); },
       {0, 3, 9}, {1, 2}},
  };
  for (const RangeCase& c : cases) {
    for (std::uint8_t p : c.refused) {
      // A new line for each place keeps the effects of one call out of the next check.
      Tal_sg& line = Build(1);
      boxes_.Clear();
      view_.Clear();
      c.call(line, p);
      EXPECT_THAT(Boxes(), ElementsAre("作業場所データクラス範囲外の処理命令")) << c.name << " " << int(p);
      ASSERT_EQ(boxes_.Count(), 1u);
      EXPECT_EQ(boxes_.Boxes()[0].type, ui::MsgType::Confirmation);
      EXPECT_EQ(boxes_.Boxes()[0].buttons, ui::MsgButtons::Ok);
      EXPECT_THAT(view_.calls, IsEmpty()) << c.name << " " << int(p);
      // Nothing was touched.
      for (int k = 1; k <= 2; ++k) {
        const Tch_sg& s = line.Station(k);
        EXPECT_EQ(s.Occupied + s.LowerOccupied + s.PalletWaiting + s.PalletShown + s.InTransit, 0) << c.name;
        // 3 bundles and 64 units are the values the line was built with, so a refused take or load
        // shows up here.
        EXPECT_EQ(s.PalletCount, 3) << c.name;
        EXPECT_EQ(s.Units, 64) << c.name;
      }
      EXPECT_EQ(line.Stack.Occupied + line.Stack.LowerOccupied + line.Switch.Occupied + line.Stack.PalletShown, 0);
    }
    for (std::uint8_t p : c.taken) {
      Tal_sg& line = Build(1);
      boxes_.Clear();
      c.call(line, p);
      EXPECT_THAT(Boxes(), IsEmpty()) << c.name << " " << int(p);
    }
  }
}

// --- the save ---

TEST_F(LineTest, TheSaveRefusesHoldersAndWearOutsideTheirTables) {
  struct Case {
    void (*set)(TGameState&);
    const char* fault;
  };
  // The highest valid values, 2 holders and wear 9, pass with an empty fault. One more is reported
  // by field name, including its index.
  const Case cases[] = {
      {[](TGameState& s) { s.Machines[3].Holders[8] = 2; }, ""},
      {[](TGameState& s) { s.Machines[1].Wear[1] = 9; }, ""},
      {[](TGameState& s) { s.Machines[2].Holders[4] = 3; }, "Machines[2].Holders[4]"},
      {[](TGameState& s) { s.Machines[1].Wear[8] = 10; }, "Machines[1].Wear[8]"},
      {[](TGameState& s) { s.Machines[3].Wear[1] = 255; }, "Machines[3].Wear[1]"},
  };
  NewGameState();
  const TGameState fresh = GameState;
  for (const Case& c : cases) {
    TGameState s = fresh;
    c.set(s);
    EXPECT_EQ(SaveFault(s), c.fault);
  }
  // The fields sit where the save keeps them: holders at +1, wear at +9 of each machine.
  TGameState s{};
  s.Machines[2].Holders[3] = 2;
  s.Machines[2].Wear[5] = 7;
  const auto* raw = reinterpret_cast<const std::uint8_t*>(&s);
  // Machines start at 0x2AC and take 20 bytes each, counted from 1, so machine 2 is one record in.
  // Holder 3 is the third of its eight bytes, and wear 5 the fifth of the eight after them.
  EXPECT_EQ(raw[0x2AC + 20 + 1 + 2], 2);
  EXPECT_EQ(raw[0x2AC + 20 + 9 + 4], 7);
}

}  // namespace
