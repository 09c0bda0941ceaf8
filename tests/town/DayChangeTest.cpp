// The day change: what a full and a partial change keep and reset, the exact order of the
// day's work, the wife's mood and happiness, and her offer of help. Also the rebuilding of the
// per-game town objects, the controller's creation and the blink of the markers.
#include <gtest/gtest.h>

#include <algorithm>

#include "town/TownTest.h"

namespace town_test {
namespace {

// The closing part that a full and a partial change share. The recorder's strings are compared in
// order, so the position counts as well as the name. These entries fit a single hero, because a
// wife's entry reads "GirlNewDay 2 wife"; the test of the married order therefore spells its list
// out.
const Calls kDayTail = {"PlacePeople",   "GirlNewDay 1",      "GirlNewDay 2",
                        "GirlNewDay 3",  "DailyRestock",      "RandomizePresence",
                        "TournamentsWeeklyUpdate", "PartiesRestoreAll"};

// The first list is taken by value and extended, so kDayTail itself stays as it is for the other
// tests.
Calls Join(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class DayChangeTest : public TownTest {
 protected:
  // Values other than zero make a reset visible: a field that ends at 0 was cleared by the day
  // change, and one that keeps its number was left alone. The base constructor has already emptied
  // GameState, and map_ is already built when this body runs.
  DayChangeTest() {
    SetClock(6, 0, 3);
    // One below the 42 that the tests expect in the counter and in the talk update.
    GameState.DayCounter = 41;
    GameState.FortuneTellerMetToday = 1;
    GameState.Operator = 1;
    GameState.CurrentOrder = 7;
    // The two wife fields start at 5 and 1, so a test can tell "not touched" from "set to 0" and
    // from "counted up".
    GameState.WifeHelpCounter = 5;
    GameState.WifeOffersHelp = 1;
  }
  // For the wife, the girl's Level serves as her mood and Points as her happiness, and a nonzero
  // PresentsToday stands for a child. Happiness may be negative; mood is cast to a byte, so it
  // must lie between 0 and 255. Call this before NewDay, which reads these fields.
  void Marry(int girl, int mood, int happiness, bool child = false) {
    GameState.MarriedGirl = static_cast<std::uint8_t>(girl);
    GameState.Girls[girl].Level = static_cast<std::uint8_t>(mood);
    GameState.Girls[girl].Points = happiness;
    GameState.Girls[girl].PresentsToday = child ? 1 : 0;
  }
  // Empties the log first, so that the comparison covers this one change and not what the
  // constructor of map_ or an earlier change recorded.
  void NewDay(bool full) {
    hooks_.calls.clear();
    map_.StartNewDay(full);
  }
  TFM_map map_;
};

TEST_F(DayChangeTest, AFullChangeResetsTheDayAndRunsItsWorkInOrder) {
  NewDay(true);
  // "TalkDailyUpdate 42" shows that the day counter has moved from 41 before the talk is told.
  // "ShowOperator 0" shows that the operator is cleared before being shown, because the hook reads
  // GameState at the moment of the call.
  EXPECT_EQ(hooks_.calls, Join({"ShowClock", "TalkDailyUpdate 42 full", "ClearOrder", "GenerateIrregularOrders",
                                "ShowOperator 0"},
                               kDayTail));
  EXPECT_EQ(GameState.DayCounter, 42);
  EXPECT_EQ(GameState.FortuneTellerMetToday, 0);
  EXPECT_EQ(GameState.Operator, 0);
  // The clock is its callers' business; the single hero's wife counters stay.
  EXPECT_EQ(GameState.Hour, 6);
  EXPECT_EQ(GameState.Minute, 0);
  EXPECT_EQ(GameState.Weekday, 3);
  // Even a full change, which does the help draw for a married hero, leaves 5 and 1 here because
  // nobody is married.
  EXPECT_EQ(GameState.WifeHelpCounter, 5);
  EXPECT_EQ(GameState.WifeOffersHelp, 1);
}

TEST_F(DayChangeTest, APartialChangeKeepsTheOrderTheOffersAndTheOperator) {
  NewDay(false);
  // ClearOrder, GenerateIrregularOrders and ShowOperator are missing between the talk update and
  // the common tail. The day still counts up, and the fortune teller's flag is still reset.
  EXPECT_EQ(hooks_.calls, Join({"ShowClock", "TalkDailyUpdate 42 partial"}, kDayTail));
  EXPECT_EQ(GameState.DayCounter, 42);
  EXPECT_EQ(GameState.FortuneTellerMetToday, 0);
  EXPECT_EQ(GameState.Operator, 1);
}

TEST_F(DayChangeTest, TheWifesDayComesFirstAndHerGirlRunsAsTheWife) {
  Marry(2, 10, 30);
  SeedRandom(99);
  // A rehearsal of the draws: Random(3) gives 0 to 2, so both texts are numbered 1 to 3. The
  // greeting is drawn before the talk, and swapping them here would predict the wrong pair.
  const int greeting = 1 + Random(3), talk = 1 + Random(3);
  // Rewinds the generator, so that the day change gets the same two numbers the rehearsal got.
  SeedRandom(99);
  NewDay(true);
  const std::string texts = "WifeTextsOfDay " + std::to_string(greeting) + " " + std::to_string(talk);
  // The wife's texts and the baby check come before even the clock is shown. Later her girl keeps
  // her place between girls 1 and 3 and only gains the wife mark.
  EXPECT_EQ(hooks_.calls,
            (Calls{texts, "CheckBaby", "ShowClock", "TalkDailyUpdate 42 full", "ClearOrder", "GenerateIrregularOrders",
                   "ShowOperator 0", "PlacePeople", "GirlNewDay 1", "GirlNewDay 2 wife", "GirlNewDay 3",
                   "DailyRestock", "RandomizePresence", "TournamentsWeeklyUpdate", "PartiesRestoreAll"}));
}

TEST_F(DayChangeTest, APartialChangeOfAMarriedHeroAsksNoBabyAndDrawsNoHelp) {
  Marry(1, 10, 30);
  NewDay(false);
  // Eleven calls: the clock and the talk update, the wife's texts, and the eight of the tail. The
  // texts of the day therefore belong to a partial change too.
  EXPECT_EQ(hooks_.calls.size(), 2 + 1 + kDayTail.size());
  EXPECT_EQ(std::count(hooks_.calls.begin(), hooks_.calls.end(), "CheckBaby"), 0);
  // A full change would have added half the mood, 10 div 2 = 5, and made this 10.
  EXPECT_EQ(GameState.WifeHelpCounter, 5);
  EXPECT_EQ(GameState.WifeOffersHelp, 1);
}

// One row of the mood table: the wife's state before the change, then the mood and happiness
// wanted after it. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct WifeCase {
  const char* name;
  int mood, happiness;
  bool child;
  int wantMood, wantHappiness;
};

class WifeDayTest : public DayChangeTest, public ::testing::WithParamInterface<WifeCase> {};

// A partial change is enough, since mood and happiness move without the baby check or the help
// draw of a full one.
TEST_P(WifeDayTest, MoodFollowsHappinessAndHappinessSinks) {
  const WifeCase& c = GetParam();
  Marry(3, c.mood, c.happiness, c.child);
  NewDay(false);
  EXPECT_EQ(GameState.Girls[3].Level, c.wantMood);
  EXPECT_EQ(GameState.Girls[3].Points, c.wantHappiness);
}

// The mood step looks at happiness before it sinks: 10 gives one point and ends at 8, 20 gives
// two, 60 and 200 give three, 201 gives none. From -5 to -10 the mood loses one but stops at 0; at
// -11 it is left alone. Happiness falls by 2, or by 5 with a child (60 to 55), and still falls at
// -7, but rests at -8 and -10. The limit of 30 is tested before the gain, so a mood of 30 can
// reach 33 and then gains no more.
INSTANTIATE_TEST_SUITE_P(
    Cases, WifeDayTest,
    ::testing::Values(WifeCase{"UnhappyMoodNeverBelowZero", 0, -5, false, 0, -7},
                      WifeCase{"UnhappyLowersTheMood", 5, -7, false, 4, -9},
                      WifeCase{"UnhappyWithAChildSinksFaster", 5, -7, true, 4, -12},
                      WifeCase{"AtMinusTenStillLowersButRests", 5, -10, false, 4, -10},
                      WifeCase{"AtMinusEightRests", 5, -8, true, 4, -8},
                      WifeCase{"BelowMinusTenNoChange", 5, -11, false, 5, -11},
                      WifeCase{"ContentKeepsTheMood", 5, 5, false, 5, 3},
                      WifeCase{"HappyTen", 5, 10, false, 6, 8},
                      WifeCase{"HappyTwenty", 5, 20, false, 7, 18},
                      WifeCase{"HappySixty", 5, 60, true, 8, 55},
                      WifeCase{"HappyTwoHundred", 5, 200, false, 8, 198},
                      WifeCase{"AboveTwoHundredNoGain", 5, 201, false, 5, 199},
                      WifeCase{"MoodThirtyStillGains", 30, 80, false, 33, 78},
                      WifeCase{"MoodAboveThirtyGainsNothing", 33, 80, false, 33, 78}),
    [](const auto& info) { return info.param.name; });

TEST_F(DayChangeTest, TheWifeWhoWorkedGetsTwelveAndOneChanceInTwelveToOfferHelp) {
  Marry(1, 9, 0);
  // With Operator at 2 the help counter starts again from 12, whatever it held; the fixture's 5
  // plays no part in the result.
  GameState.Operator = 2;
  SeedRandom(7);
  // These two draws are thrown away: they stand for the greeting and the talk, which the day
  // change takes before the help draw. Without them Random(12) would predict from the wrong place
  // in the sequence.
  Random(3);
  Random(3);
  const int draw = Random(12);
  SeedRandom(7);
  NewDay(true);
  // Random(12) gives 0 to 11, so only 11 passes the test.
  EXPECT_EQ(GameState.WifeOffersHelp, draw > 10 ? 1 : 0);
  // The draw uses the counter before it grows: 12 is the range of the draw, and only then is half
  // the mood added, which gives 16.
  EXPECT_EQ(GameState.WifeHelpCounter, 12 + 4);  // mood 9: 9 div 2
  EXPECT_EQ(GameState.Operator, 0);
}

TEST_F(DayChangeTest, TheHelpOfferComesWhenTheDrawIsAboveTen) {
  // Draws from a counter of 12: only 11 offers help; find seeds for both answers.
  int offered = 0, declined = 0;
  // Stops as soon as both answers have been seen, and after seed 199 at the latest, so an answer
  // that never comes cannot hang the test.
  for (std::uint32_t seed = 1; seed < 200 && (offered == 0 || declined == 0); ++seed) {
    Marry(1, 1, 0);
    // Must be set again in each round, because the full change before it put the operator back to
    // 0. The help counter needs no such care, as it restarts from 12.
    GameState.Operator = 2;
    SeedRandom(seed);
    Random(3);
    Random(3);
    const bool expect = Random(12) > 10;
    SeedRandom(seed);
    NewDay(true);
    EXPECT_EQ(GameState.WifeOffersHelp, expect ? 1 : 0) << seed;
    (expect ? offered : declined)++;
  }
  // The loop can also end by running out of seeds; these two checks make that a failure instead of
  // a silent pass.
  EXPECT_GT(offered, 0);
  EXPECT_GT(declined, 0);
}

TEST_F(DayChangeTest, TheHelpCounterGrowsByHalfTheMoodAtLeastOneAndWrapsAsAByte) {
  Marry(1, 20, 0);
  // 250 plus 20 div 2 is 260, which a byte holds as 4. Operator is 0 here, so the counter goes on
  // from 250 and does not restart from 12.
  GameState.WifeHelpCounter = 250;
  GameState.Operator = 0;
  NewDay(true);
  EXPECT_EQ(GameState.WifeHelpCounter, 4);
  // Half of mood 0 is 0, so the minimum of one step is what lifts the counter from 0 to 1.
  Marry(1, 0, 0);
  GameState.WifeHelpCounter = 0;
  NewDay(true);
  // The offer is written anew at each full change for a married hero: the 1 from the fixture, or
  // one made by the change above, does not survive a counter of 0.
  EXPECT_EQ(GameState.WifeOffersHelp, 0);
  EXPECT_EQ(GameState.WifeHelpCounter, 1);
}

TEST_F(DayChangeTest, RebuildingASingleHerosTownLoadsTheGirlsAndHidesTheWifesPicture) {
  TFM_map map;
  hooks_.calls.clear();
  map.RebuildTown(true);
  // The old objects are freed before the first load. With no wife to show, the last step hides her
  // picture, and nothing is drawn for texts.
  EXPECT_EQ(hooks_.calls, (Calls{"FreeTownObjects", "LoadGirl 1", "LoadGirl 2", "LoadGirl 3", "CreateTalk",
                                 "CreateBattle", "CreateShopsAndApartments", "HideWifePicture"}));
  EXPECT_EQ(DataError, 0);
}

TEST_F(DayChangeTest, RebuildingAMarriedHerosTownLoadsTheWifeAndShowsHerRoom) {
  Marry(2, 3, 3);
  SeedRandom(5);
  const int greeting = 1 + Random(3), talk = 1 + Random(3);
  // The generator is rewound before the map is built, so the prediction also relies on the
  // constructor drawing no random number.
  SeedRandom(5);
  TFM_map map;
  hooks_.calls.clear();
  map.RebuildTown(true);
  // The wife is loaded in her girl's turn, between girls 1 and 3. Her room and her texts follow at
  // once, before the next girl, and HideWifePicture does not come.
  EXPECT_EQ(hooks_.calls,
            (Calls{"FreeTownObjects", "LoadGirl 1", "LoadWife 2", "ShowWifeRoom",
                   "WifeTextsOfDay " + std::to_string(greeting) + " " + std::to_string(talk), "LoadGirl 3",
                   "CreateTalk", "CreateBattle", "CreateShopsAndApartments"}));
}

TEST_F(DayChangeTest, RebuildingStopsAtTheFirstLoadThatFails) {
  TFM_map map;
  // The failing loader only returns false and does not touch the flag, so the DataError of 1
  // checked below is set by the rebuild itself.
  hooks_.fails = "LoadGirl 2";
  hooks_.calls.clear();
  map.RebuildTown(true);
  EXPECT_EQ(hooks_.calls, (Calls{"FreeTownObjects", "LoadGirl 1", "LoadGirl 2"}));
  EXPECT_EQ(DataError, 1);

  // The first half left the flag at 1; it is cleared so that the 1 at the end can only come from
  // the second rebuild.
  DataError = 0;
  hooks_.fails.clear();
  // Here the loader returns true but leaves the flag set. The rebuild has to look at the flag as
  // well as the return value, or it would go on to CreateBattle.
  hooks_.setsDataError = "CreateTalk";
  hooks_.calls.clear();
  map.RebuildTown(true);
  EXPECT_EQ(hooks_.calls, (Calls{"FreeTownObjects", "LoadGirl 1", "LoadGirl 2", "LoadGirl 3", "CreateTalk"}));
  EXPECT_EQ(DataError, 1);
}

TEST_F(DayChangeTest, RebuildingWithoutCreateOnlyFrees) {
  TFM_map map;
  hooks_.calls.clear();
  map.RebuildTown(false);
  // With false the rebuild ends after freeing: no loader runs and the wife's picture is not
  // touched.
  EXPECT_EQ(hooks_.calls, (Calls{"FreeTownObjects"}));
}

// Stands in for the owner of the timer and keeps the requests in order, so a test can tell
// "switched off" from "never asked".
class BlinkSwitch : public BlinkTimerSwitch {
 public:
  std::vector<bool> switched;
  void EnableBlinkTimer(bool on) override { switched.push_back(on); }
};

TEST_F(TownTest, TheControllerSwitchesTheBlinkOnUnlessADataFileFailed) {
  BlinkSwitch blink;
  {
    // The map lives in an inner block so that its destructor runs before the checks below. The
    // switch is declared outside it and must outlive the map, which calls it while being
    // destroyed.
    TFM_map map(&blink);
    EXPECT_TRUE(map.Complete());
    // The hours are indexed by place number from 1, not from 0.
    EXPECT_EQ(map.ClosingHours[1], 18);
    EXPECT_EQ(map.ClosingHours[2], 20);
    EXPECT_EQ(map.ClosingHours[3], 19);
    EXPECT_EQ(map.ClosingHours[4], 21);
    EXPECT_EQ(map.ClosingHours[5], 22);
    EXPECT_EQ(blink.switched, (std::vector<bool>{true}));
    // Leaves only the destructor's work in the log.
    hooks_.calls.clear();
  }
  // Destroying the map switches the blink off and frees the town's objects.
  EXPECT_EQ(blink.switched, (std::vector<bool>{true, false}));
  EXPECT_EQ(hooks_.calls, (Calls{"FreeTownObjects"}));

  // The flag is already up when the next map is built. That map reports itself incomplete and
  // never asks for the blink, yet its closing hours are filled in.
  DataError = 1;
  blink.switched.clear();
  TFM_map failed(&blink);
  EXPECT_FALSE(failed.Complete());
  EXPECT_EQ(failed.ClosingHours[5], 22);
  EXPECT_TRUE(blink.switched.empty());
}

TEST_F(TownTest, TheMarkersShowForTwoBlinksOfThree) {
  TFM_map map;
  hooks_.calls.clear();
  std::vector<int> phases;
  // Five ticks go once round the cycle of three and into the next, which shows that the phase
  // returns to 1 and not to 0.
  for (int i = 0; i < 5; ++i) {
    map.BlinkTimerTick();
    phases.push_back(map.BlinkPhase);
  }
  EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 1, 2}));
  // Phases 1 and 2 show the markers and phase 3 hides them. The hook is called at every tick, even
  // when the state stays the same.
  EXPECT_EQ(hooks_.calls,
            (Calls{"SetMarkers on", "SetMarkers on", "SetMarkers off", "SetMarkers on", "SetMarkers on"}));
}

}  // namespace
}  // namespace town_test
