// The game clock: minute carries, hours past midnight, the weekday's one turn, the afternoon's
// placement, the end of an untouched machine job, the refreshes after every move, moving to a
// set time, and what the clock panels show.
#include <gtest/gtest.h>

#include <algorithm>

#include "town/TownTest.h"

namespace town_test {
namespace {

int Count(const Calls& calls, const std::string& name) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

// One advance from a starting clock. Hours run on past 23 until the night ends, so wantHour can be
// 24, 25 or even 30.
struct AdvanceCase {
  const char* name;
  int hour, minute, weekday, minutes;
  int wantHour, wantMinute, wantWeekday, placements;
};

// TownTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AdvanceTimeTest : public TownTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AdvanceTimeTest, MovesTheClockAndTurnsTheWeekdayAndPlacesPeopleAtMostOnce) {
  const AdvanceCase& c = GetParam();
  SetClock(c.hour, c.minute, c.weekday);
  TFM_map map;
  // Forgets whatever was logged during the set-up, so that only the advance is counted.
  hooks_.calls.clear();
  map.AdvanceTime(0, c.minutes);
  EXPECT_EQ(GameState.Hour, c.wantHour);
  EXPECT_EQ(GameState.Minute, c.wantMinute);
  EXPECT_EQ(GameState.Weekday, c.wantWeekday);
  EXPECT_EQ(Count(hooks_.calls, "PlacePeople"), c.placements);
}

// People are placed when the clock goes from before 14:00 to 14:00 or later, and the weekday turns
// when it passes 24:00. From 9:00, 1000 minutes lead to 25:40 and cross both, so each happens
// once. From 24:10 the turn is already behind, and the weekday stays. Saturday, 6, wraps to
// Sunday, 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdvanceTimeTest,
    ::testing::Values(
        AdvanceCase{"Across14", 13, 50, 1, 20, 14, 10, 1, 1},
        AdvanceCase{"After14", 14, 10, 1, 20, 14, 30, 1, 0},
        AdvanceCase{"OnTheHour14", 13, 59, 1, 1, 14, 0, 1, 1},
        AdvanceCase{"CarryOfHours", 10, 45, 2, 135, 13, 0, 2, 0},
        AdvanceCase{"MidnightSaturdayToSunday", 23, 50, 6, 20, 24, 10, 0, 0},
        AdvanceCase{"AfterMidnightKeepsTheWeekday", 24, 10, 0, 60, 25, 10, 0, 0},
        AdvanceCase{"LongAdvanceTurnsTheWeekdayOnce", 20, 0, 3, 600, 30, 0, 4, 0},
        AdvanceCase{"MorningToNextNightPlacesOnceTurnsOnce", 9, 0, 5, 1000, 25, 40, 6, 1},
        AdvanceCase{"NothingMoves", 12, 34, 4, 0, 12, 34, 4, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(TownTest, EndsTheUntouchedMachineJobOnlyAtItsEndTime) {
  SetClock(15, 0);
  GameState.MachineJobEndHour = 15;
  GameState.MachineJobEndMinute = 30;
  GameState.MachineJobKind = 2;
  TFM_map map;
  // 15:29 is one minute short of the end; the next minute reaches 15:30 exactly, and that already
  // counts as ended.
  map.AdvanceTime(0, 29);
  EXPECT_EQ(Count(hooks_.calls, "ClearMachineJobs"), 0);
  EXPECT_EQ(GameState.MachineJobEndHour, 15);
  map.AdvanceTime(0, 1);
  EXPECT_EQ(Count(hooks_.calls, "ClearMachineJobs"), 1);
  EXPECT_EQ(GameState.MachineJobEndHour, 0);
  // The end hour was reset to 0, so a later advance does not end the same job again.
  map.AdvanceTime(0, 60);
  EXPECT_EQ(Count(hooks_.calls, "ClearMachineJobs"), 1);
}

// At 16:10 a job due at 15:50 is over although 10 is less than 50, so the minutes may only decide
// when the hours are equal. An advance of zero minutes still makes the check.
TEST_F(TownTest, EndsAMachineJobWhoseHourHasPassedEvenWithALargerMinute) {
  SetClock(16, 10);
  GameState.MachineJobEndHour = 15;
  GameState.MachineJobEndMinute = 50;
  TFM_map map;
  map.AdvanceTime(0, 0);
  EXPECT_EQ(Count(hooks_.calls, "ClearMachineJobs"), 1);
}

TEST_F(TownTest, RunsItsStepsInOrderAndRefreshesAfterEveryMove) {
  SetClock(13, 50, 6);
  GameState.MachineJobEndHour = 14;
  GameState.MachineJobEndMinute = 0;
  TFM_map map;
  hooks_.calls.clear();
  // From 13:50 to 14:10 the clock crosses both the afternoon's placement and the job's end at
  // 14:00, so every step shows up in one list. Comparing whole lists also catches extra calls and
  // a wrong order.
  map.AdvanceTime(0, 20);
  EXPECT_EQ(hooks_.calls, (Calls{"PlacePeople", "ClearMachineJobs", "ShowClock", "UpdateTimedVisitors",
                                 "UpdateMapShading", "SettleTournaments"}));
  hooks_.calls.clear();
  map.AdvanceTime(0, 0);
  EXPECT_EQ(hooks_.calls, (Calls{"ShowClock", "UpdateTimedVisitors", "UpdateMapShading", "SettleTournaments"}));
}

// Hour 25 is shown as 1, while the weekday stays the one stored. Minutes are filled to two digits,
// and only Sunday and Saturday have a colour other than black.
TEST_F(TownTest, ClockPanelsShowTheTimeAndTheWeekdayInItsColour) {
  struct Case {
    int hour, minute, weekday;
    const char* time;
    const char* day;
    ui::TColor colour;
  };
  const Case cases[] = {
      {9, 5, 0, "  9 : 05", "日曜", ui::clRed},    {15, 0, 1, "15 : 00", "月曜", ui::clBlack},
      {18, 30, 2, "18 : 30", "火曜", ui::clBlack}, {20, 0, 3, "20 : 00", "水曜", ui::clBlack},
      {21, 0, 4, "21 : 00", "木曜", ui::clBlack},  {22, 0, 5, "22 : 00", "金曜", ui::clBlack},
      {25, 30, 6, "1 : 30", "土曜", ui::clBlue},
  };
  TFM_map map;
  for (const Case& c : cases) {
    SetClock(c.hour, c.minute, c.weekday);
    hooks_.clocks.clear();
    map.UpdateClockDisplay();
    ASSERT_EQ(hooks_.clocks.size(), 1u);
    EXPECT_EQ(hooks_.clocks[0].time, c.time);
    EXPECT_EQ(hooks_.clocks[0].weekday, c.day);
    EXPECT_EQ(hooks_.clocks[0].colour, c.colour) << c.day;
  }
}

TEST_F(TownTest, AWeekdayOutOfRangeIndexesNoTablePastItsEnd) {
  // A checked save never holds one; the clock still names a day.
  SetClock(10, 0, 9);
  // The names repeat every seven: 9 gives the name of day 2 and 255 that of day 3, since 255 = 36
  // x 7 + 3.
  EXPECT_EQ(TFM_map::ClockDisplayNow().weekday, "火曜");
  EXPECT_EQ(std::string(WeekdayName(255)), "水曜");
}

TEST_F(TownTest, AdvanceTimeToMovesForwardToTheTimeGiven) {
  SetClock(13, 50, 5);
  TFM_map map;
  hooks_.calls.clear();
  // The time is hour times 100 plus minute, with hours past midnight counted on: 2430 is 24:30,
  // which is 10 hours 40 minutes after 13:50.
  map.AdvanceTimeTo(2430);
  EXPECT_EQ(GameState.Hour, 24);
  EXPECT_EQ(GameState.Minute, 30);
  EXPECT_EQ(GameState.Weekday, 6);
  EXPECT_EQ(Count(hooks_.calls, "PlacePeople"), 1);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TownTest, AdvanceTimeToTheTimeItIsOnlyRefreshes) {
  SetClock(16, 20);
  TFM_map map;
  hooks_.calls.clear();
  map.AdvanceTimeTo(1620);
  EXPECT_EQ(GameState.Hour, 16);
  EXPECT_EQ(GameState.Minute, 20);
  EXPECT_EQ(hooks_.calls, (Calls{"ShowClock", "UpdateTimedVisitors", "UpdateMapShading", "SettleTournaments"}));
}

TEST_F(TownTest, AdvanceTimeToATimePastShowsTheErrorAndChangesNothing) {
  // 24:10 counts as 2410, later than the 2350 asked for. The job's end at 15 is long past, so if
  // any advance ran, it would be reset; finding it unchanged shows that the error comes before
  // everything else.
  SetClock(24, 10, 0);
  GameState.MachineJobEndHour = 15;
  TFM_map map;
  hooks_.calls.clear();
  map.AdvanceTimeTo(2350);
  ASSERT_EQ(boxes_.Texts(), (std::vector<std::string>{"時間経過エラー"}));
  EXPECT_EQ(boxes_.Boxes()[0].buttons, ui::MsgButtons::Ok);
  EXPECT_EQ(GameState.Hour, 24);
  EXPECT_EQ(GameState.Minute, 10);
  EXPECT_EQ(GameState.Weekday, 0);
  EXPECT_EQ(GameState.MachineJobEndHour, 15);
  EXPECT_TRUE(hooks_.calls.empty());
}

TEST_F(TownTest, NoHookRegisteredTheClockStillRuns) {
  SetClock(23, 0, 6);
  hooks_.calls.clear();
  // The map lives in its own block, so it is both made and destroyed while no hook is registered.
  // The fixture's hook is put back afterwards, and its empty log shows that it was not called
  // meanwhile.
  TownHookList().Remove(hooks_);
  {
    TFM_map map;
    map.AdvanceTime(0, 90);
  }
  TownHookList().Add(hooks_);
  EXPECT_EQ(GameState.Hour, 24);
  EXPECT_EQ(GameState.Minute, 30);
  EXPECT_EQ(GameState.Weekday, 0);
  EXPECT_TRUE(hooks_.calls.empty());
}

}  // namespace
}  // namespace town_test
