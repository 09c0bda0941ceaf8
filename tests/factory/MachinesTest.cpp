/*
 * Checks the rules for a machine's gathering columns: sheet holders, dragging folds, wear,
 * maintenance by hand or by contractor, and the salesman's offers. The game state is one global
 * record that the fixture resets before each test; a test sets the fields it needs, calls the
 * function and reads the same record back. Where a function needs the order or the clock it also
 * gets a small fake world, which answers from plain vectors and moves the hour and minute in the
 * record itself. Time therefore passes only when the code asks for it, and the minutes asked for
 * can be compared as a list.
 */
#include "factory/Machines.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/ShiftJis.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "factory/DayCycle.h"

namespace {

// An order of the kind with the folds' thickness classes; the clock moves the record.
struct World : MachineWorld {
  int kind = 0;
  std::vector<int> thickness;  // fold f at [f - 1]
  std::vector<int> advanced;   // minutes asked for
  // Minutes carry into the hour, but the hour does not wrap at 24, so times past midnight stay
  // comparable as 24:26 or 25:55. Reaching the job's end time clears the busy machine, which code
  // that waits for that machine depends on.
  void AdvanceTime(int h, int m) override {
    advanced.push_back(h * 60 + m);
    int t = GameState.Minute + m;
    GameState.Hour = static_cast<std::uint16_t>(GameState.Hour + h + t / 60);
    GameState.Minute = static_cast<std::uint16_t>(t % 60);
    if (GameState.MachineJobKind != 0 &&
        GameState.Hour * 100 + GameState.Minute >= GameState.MachineJobEndHour * 100 + GameState.MachineJobEndMinute)
      GameState.MachineJobKind = 0;
  }
  // Both times are turned into minutes before subtracting, since hhmm values do not subtract
  // evenly: from 19:10 to 2000 is 1200 - 1150 = 50 minutes, not 90. The target must not lie before
  // the current time.
  void AdvanceTimeTo(int hhmm) override {
    const int now = GameState.Hour * 60 + GameState.Minute;
    const int to = hhmm / 100 * 60 + hhmm % 100;
    AdvanceTime((to - now) / 60, (to - now) % 60);
  }
  // Folds are numbered from 1; a number outside the order gives 0 instead of reading past the
  // vector.
  int FoldThickness(int f) override { return f >= 1 && f <= static_cast<int>(thickness.size()) ? thickness[f - 1] : 0; }
  int OrderKind() override { return kind; }
  int OrderFolds() override { return static_cast<int>(thickness.size()); }
};

class MachinesTest : public testing::Test {
 protected:
  // The record is global and would carry values over from the test before, so it is cleared first.
  // The defaults are a kind 1 machine with three gathering columns, at 19:00 on a weekday.
  MachinesTest() {
    GameState = TGameState{};
    GameState.Machines[1].Gatherers = 3;
    GameState.Weekday = 2;
    GameState.Hour = 19;
    GameState.Minute = 0;
  }
  // An order on the 中綴 machine: fold f on gathering machine columns[f - 1].
  void Order(std::vector<int> thickness, std::vector<int> columns) {
    // A nonzero order number marks an order as present. Only as many fold entries are written as
    // columns are given, so a second call with fewer folds would leave the old ones standing.
    GameState.CurrentOrder = 5;
    world.kind = 1;
    world.thickness = thickness;
    for (std::size_t f = 0; f < columns.size(); ++f) GameState.FoldMachine[static_cast<int>(f) + 1] = static_cast<std::uint8_t>(columns[f]);
  }
  // Element 0 is gathering machine 1, and the list is as long as the number owned, so a comparison
  // also checks that count.
  std::vector<int> Holders(int kind) {
    std::vector<int> h;
    for (int n = 1; n <= GameState.Machines[kind].Gatherers; ++n) h.push_back(GameState.Machines[kind].Holders[n]);
    return h;
  }
  World world;
};

TEST_F(MachinesTest, HoldersMountFromTheStockUpToTwoAndComeBack) {
  GameState.SheetHolders = 3;
  EXPECT_TRUE(MountHolder(GameState, 1, 2));
  EXPECT_TRUE(MountHolder(GameState, 1, 2));
  EXPECT_FALSE(MountHolder(GameState, 1, 2));  // two already
  EXPECT_FALSE(MountHolder(GameState, 1, 4));  // beyond the machine's three
  EXPECT_FALSE(MountHolder(GameState, 2, 1));  // a machine not owned
  // Two successful mounts take 3 down to 1; the three refused ones must not touch the stock.
  EXPECT_EQ(GameState.SheetHolders, 1);
  EXPECT_TRUE(UnmountHolder(GameState, 1, 2));
  EXPECT_FALSE(UnmountHolder(GameState, 1, 1));
  EXPECT_EQ(Holders(1), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(GameState.SheetHolders, 2);
  GameState.SheetHolders = 0;
  EXPECT_FALSE(MountHolder(GameState, 1, 1));
}

TEST_F(MachinesTest, AutoMountServesTheThickFoldsFirstThenEveryMachine) {
  GameState.Machines[1].Gatherers = 5;
  // Folds on 1, 2, 4 with classes 3, 1, 5: the thick one on 2 first, two holders, then 1, then 4.
  Order({3, 1, 5}, {1, 2, 4});
  // A lower class means a thicker fold. The five holders run out on the last fold: two on machine
  // 2, two on machine 1, one on machine 4.
  GameState.SheetHolders = 5;
  AutoMountHolders(GameState, world, 1, true);
  EXPECT_EQ(Holders(1), (std::vector<int>{2, 2, 0, 1, 0}));
  EXPECT_EQ(GameState.SheetHolders, 0);

  RemoveAllHolders(GameState, false);
  EXPECT_EQ(GameState.SheetHolders, 5);
  AutoMountHolders(GameState, world, 1, false);  // thin first: 4, then 1
  EXPECT_EQ(Holders(1), (std::vector<int>{2, 1, 0, 2, 0}));

  // Holders left after the folds go to every machine, one a pass.
  RemoveAllHolders(GameState, false);
  // The three folds take six of the nine. The remaining three go to the machines without a fold:
  // one each to 3 and 5, then the second for 3 on the next pass.
  GameState.SheetHolders = 9;
  AutoMountHolders(GameState, world, 1, true);
  EXPECT_EQ(Holders(1), (std::vector<int>{2, 2, 2, 2, 1}));
  EXPECT_EQ(GameState.SheetHolders, 0);
}

TEST_F(MachinesTest, AnotherTabThanTheOrdersMountsByMachineOnly) {
  GameState.Machines[2].Gatherers = 3;
  Order({1}, {3});
  GameState.SheetHolders = 4;
  // The order belongs to kind 1, so its fold on machine 3 gives no priority here. Four holders
  // over three machines make one each, and the fourth goes to the first machine.
  AutoMountHolders(GameState, world, 2, true);
  EXPECT_EQ(Holders(2), (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(Holders(1), (std::vector<int>{0, 0, 0}));
}

TEST_F(MachinesTest, RemovingExceptTheBusyMachineKeepsItsHolders) {
  GameState.Machines[2].Gatherers = 2;
  GameState.Machines[1].Holders[1] = 2;
  GameState.Machines[2].Holders[2] = 1;
  GameState.MachineJobKind = 2;
  // With true, the kind whose job is running is skipped, so only the two holders of kind 1 return
  // to the stock.
  RemoveAllHolders(GameState, true);
  EXPECT_EQ(GameState.SheetHolders, 2);
  EXPECT_EQ(GameState.Machines[2].Holders[2], 1);
}

TEST_F(MachinesTest, AFoldIsDraggedOntoTheIdleRunBesideIt) {
  GameState.Machines[1].Gatherers = 6;
  Order({2, 2}, {2, 3});  // 1 idle, 2 and 3 work, 4..6 idle
  EXPECT_TRUE(CanDragColumn(GameState, 1, 2));
  EXPECT_TRUE(CanDragColumn(GameState, 1, 3));
  EXPECT_FALSE(CanDragColumn(GameState, 1, 1));  // works no fold
  const auto t = DropTargets(GameState, 1, 3);
  // Entry 0 of the result is unused, hence the + 1. The fold's own place 3 counts as a target
  // along with the idle 4 to 6; 1 is idle too but lies beyond the working machine 2, and 7 and 8
  // are not owned.
  EXPECT_EQ(std::vector<bool>(t.begin() + 1, t.end()), (std::vector<bool>{false, false, true, true, true, true, false, false}));
  EXPECT_FALSE(MoveFold(GameState, 1, 3, 1));  // behind a working machine
  EXPECT_FALSE(MoveFold(GameState, 1, 3, 7));  // beyond the machine
  // A refused move must leave the assignment as it was.
  EXPECT_EQ(GameState.FoldMachine[2], 3);
  EXPECT_TRUE(MoveFold(GameState, 1, 3, 6));
  EXPECT_EQ(GameState.FoldMachine[2], 6);
  EXPECT_EQ(FoldOn(GameState, 6), 2);
  EXPECT_TRUE(CanReassign(GameState, world));
  GameState.Machines[1].Gatherers = 2;
  EXPECT_FALSE(CanReassign(GameState, world));
}

TEST_F(MachinesTest, AFullRowCannotBeDragged) {
  Order({1, 2, 3}, {1, 2, 3});
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(CanDragColumn(GameState, 1, n));
}

// A gathering machine that worked gains 3 wear and an idle one 1; the maintenance unit takes one
// off either, giving 2 and 0. Wear stops at 9.
TEST_F(MachinesTest, DailyWearByWorkAndByTheMaintenanceUnit) {
  GameState.Machines[2].Gatherers = 2;
  GameState.Machines[2].MaintUnit = 1;
  GameState.Machines[1].Wear[3] = 8;
  Order({1, 1}, {1, 2});
  AddWear(GameState, 1);
  EXPECT_EQ(GameState.Machines[1].Wear[1], 3);
  EXPECT_EQ(GameState.Machines[1].Wear[2], 3);
  EXPECT_EQ(GameState.Machines[1].Wear[3], 9);
  EXPECT_EQ(GameState.Machines[2].Wear[1], 0);  // idle with the unit: no wear
  AddWear(GameState, 2);                        // the 貼綴 machine worked: its folds are 1 and 2
  EXPECT_EQ(GameState.Machines[2].Wear[1], 2);
  EXPECT_EQ(GameState.Machines[1].Wear[1], 4);  // idle today
  EXPECT_EQ(GameState.Machines[1].Wear[3], 9);  // clamped
  EXPECT_EQ(GameState.Machines[3].Wear[1], 0);  // not owned
  GameState.Luck = 45;                          // today's fortune 5: shiny machines
  AddWear(GameState, 1);
  EXPECT_EQ(GameState.Machines[1].Wear[1], 4);
}

TEST_F(MachinesTest, ConcentrationAndMinutesPerLevel) {
  // The penalty grows by one for each begun 60 of debt, and the percentage falls by one for each
  // begun 6: a balance of -61 gives penalty 2 and 100 - 11 = 89. A balance of zero or more costs
  // nothing.
  struct Case {
    int balance, penalty, percent;
  } const cases[] = {{0, 0, 100}, {60, 0, 100}, {-1, 1, 99}, {-7, 1, 98}, {-60, 1, 90},
                     {-61, 2, 89}, {-65, 2, 89}, {-180, 3, 70}, {-241, 5, 59}, {-300, 5, 50}};
  for (const Case& c : cases) {
    EXPECT_EQ(machines::ConcentrationPenalty(static_cast<std::int16_t>(c.balance)), c.penalty) << c.balance;
    EXPECT_EQ(machines::ConcentrationPercent(static_cast<std::int16_t>(c.balance)), c.percent) << c.balance;
  }
  // A level takes ten minutes plus the penalty less the skill: 10 + 2 = 12, and with skill 5 it is
  // 7.
  GameState.SleepBalance = -65;
  EXPECT_EQ(machines::MinutesPerLevel(GameState), 12);
  GameState.MaintenanceSkill = 5;
  EXPECT_EQ(machines::MinutesPerLevel(GameState), 7);
}

TEST_F(MachinesTest, EndTimeRunsPastMidnightAndShowsTheClock) {
  GameState.SleepBalance = -65;
  GameState.Hour = 23;
  GameState.Minute = 50;
  // Three levels of 12 minutes are 36, and 23:50 plus 36 is 24:26; the result keeps the hour above
  // 23 and only the text turns it into 0.
  EXPECT_EQ(MaintenanceEnd(GameState, 3), 2426);
  EXPECT_EQ(EndTimeText(2426), "0：26");
  EXPECT_EQ(EndTimeText(2505), "  1：05");
  EXPECT_EQ(EndTimeText(1940), "19：40");
  // The fee is counted in halves: 3 levels show 1.5.
  EXPECT_EQ(FeeText(3), "1.5");
  EXPECT_EQ(FeeText(20), "10.0");
}

TEST_F(MachinesTest, BedtimeByTheBalanceAndTheDayAfter) {
  GameState.SleepBalance = -150;  // level 2: eight hours before 6:00
  // Debt is added to the eight hours: 6:00 less 8:00 less 2:30 is 19:30.
  EXPECT_EQ(Bedtime(), 1930);
  GameState.SleepBalance = -120;  // a whole number of hours owed
  EXPECT_EQ(Bedtime(), 2000);
  GameState.SleepBalance = 30;
  // With a surplus the night counts seven hours and the surplus moves bedtime later: 23:00 plus 30
  // minutes.
  EXPECT_EQ(Bedtime(), 2330);
  GameState.Weekday = 6;  // Saturday: 8:00 on Sunday
  EXPECT_EQ(Bedtime(), 2530);
  GameState.SleepBalance = 60;
  EXPECT_EQ(MaintenanceBedtime(GameState), 2600);  // 26:00 at the latest
}

TEST_F(MachinesTest, PlanningFollowsTheWear) {
  GameState.Machines[1].Wear[1] = 2;
  MaintenancePlan plan;
  // The last argument adds a level when true and takes one back when false. Planned levels stay
  // between 0 and the wear of 2, and a refused call leaves the total alone.
  EXPECT_TRUE(PlanLevel(plan, GameState, 1, 1, true));
  EXPECT_TRUE(PlanLevel(plan, GameState, 1, 1, true));
  EXPECT_FALSE(PlanLevel(plan, GameState, 1, 1, true));
  EXPECT_FALSE(PlanLevel(plan, GameState, 1, 2, false));
  EXPECT_TRUE(PlanLevel(plan, GameState, 1, 1, false));
  EXPECT_EQ(plan.total, 1);
}

TEST_F(MachinesTest, AutoSelectionByHandStopsAtBedtimeTheContractorDoesNot) {
  GameState.Machines[1].Wear = {};
  GameState.Machines[1].Wear[1] = 9;
  GameState.Machines[1].Wear[2] = 4;
  GameState.Hour = 25;
  GameState.Minute = 55;
  GameState.SleepBalance = 60;  // bedtime capped at 26:00; ten minutes a level
  MaintenancePlan plan;
  AutoSelectLevels(plan, GameState, world);
  // One level of ten minutes from 25:55 would end at 26:05, so nothing is chosen. NeedsMaintenance
  // is false as well, although the machines are worn: it asks for work that can still be done by
  // hand.
  EXPECT_EQ(plan.total, 0);
  EXPECT_FALSE(NeedsMaintenance(GameState));
  plan.contractor = true;
  AutoSelectLevels(plan, GameState, world);
  // The contractor is not bound by the clock, so the whole wear of 9 + 4 is planned.
  EXPECT_EQ(plan.total, 13);

  // From 19:00 with a bedtime of 23:30: 27 levels of ten minutes fit; the worst first.
  GameState.Hour = 19;
  GameState.Minute = 0;
  GameState.SleepBalance = 30;
  GameState.Machines[1].Gatherers = 8;
  for (int n = 1; n <= 8; ++n) GameState.Machines[1].Wear[n] = 9;
  Order({2}, {5});
  MaintenancePlan self;
  AutoSelectLevels(self, GameState, world);
  EXPECT_EQ(self.total, 27);
  EXPECT_EQ(self.levels[1][5], 9);  // the order's fold is served to the end first
  EXPECT_EQ(MaintenanceEnd(GameState, self.total), 2330);
  // A plan that ends exactly at bedtime already answers false, although the selection itself fills
  // up to that very minute.
  EXPECT_FALSE(FitsBeforeBedtime(GameState, self.total));
}

TEST_F(MachinesTest, TheBusyMachineIsLeftToTheContractor) {
  GameState.Machines[2].Gatherers = 1;
  GameState.Machines[1].Wear[1] = 2;
  GameState.Machines[2].Wear[1] = 3;
  GameState.MachineJobKind = 2;
  GameState.SleepBalance = 30;
  MaintenancePlan plan;
  AutoSelectLevels(plan, GameState, world);
  // By hand only the 2 levels of kind 1 are planned, as kind 2 is running a job; the contractor
  // takes its 3 as well.
  EXPECT_EQ(plan.total, 2);
  EXPECT_EQ(plan.levels[2][1], 0);
  MaintenancePlan contractor;
  contractor.contractor = true;
  AutoSelectLevels(contractor, GameState, world);
  EXPECT_EQ(contractor.total, 5);
}

TEST_F(MachinesTest, MaintenanceByHandTakesTimeAndGrowsTheSkill) {
  // The name is stored encoded in the record, and the skill message below has to show it again.
  base::sjis::EncodeField("太郎", GameState.GivenName);
  GameState.Machines[1].Wear[1] = 5;
  GameState.MaintenanceExp = 168;
  MaintenancePlan plan;
  for (int i = 0; i < 3; ++i) PlanLevel(plan, GameState, 1, 1, true);
  ApplyMaintenance(plan, GameState, world);
  EXPECT_EQ(GameState.Machines[1].Wear[1], 2);
  EXPECT_EQ(world.advanced, (std::vector<int>{30}));
  EXPECT_EQ(GameState.Hour * 100 + GameState.Minute, 1930);
  // Each level done gives one point of experience, 168 + 3, and applying the plan empties it.
  EXPECT_EQ(GameState.MaintenanceExp, 171);
  EXPECT_EQ(plan.total, 0);
  EXPECT_EQ(CheckSkillUp(GameState), "太郎 は整備技能がアップした\n\n１レベル整備を 9分でできるようになった");
  EXPECT_EQ(GameState.MaintenanceSkill, 1);
  EXPECT_EQ(CheckSkillUp(GameState), "");

  // Past two thresholds at once: one step a check.
  GameState.MaintenanceExp = 900;
  EXPECT_NE(CheckSkillUp(GameState), "");
  EXPECT_EQ(GameState.MaintenanceSkill, 2);
  EXPECT_NE(CheckSkillUp(GameState), "");
  EXPECT_EQ(GameState.MaintenanceSkill, 3);
  EXPECT_EQ(CheckSkillUp(GameState), "");
  // Skill 5 is the top, so no amount of experience raises it further.
  GameState.MaintenanceSkill = 5;
  GameState.MaintenanceExp = 100000;
  EXPECT_EQ(CheckSkillUp(GameState), "");
}

TEST_F(MachinesTest, TheContractorTakesNoTimeAndNoExperience) {
  GameState.Machines[1].Wear[2] = 4;
  MaintenancePlan plan;
  plan.contractor = true;
  PlanLevel(plan, GameState, 1, 2, true);
  ApplyMaintenance(plan, GameState, world);
  EXPECT_EQ(GameState.Machines[1].Wear[2], 3);
  EXPECT_TRUE(world.advanced.empty());
  EXPECT_EQ(GameState.MaintenanceExp, 0);
}

TEST_F(MachinesTest, TheAutomaticMaintenanceWaitsForTheBusyMachine) {
  GameState.Machines[2].Gatherers = 1;
  GameState.Machines[1].Wear[1] = 1;
  GameState.Machines[2].Wear[1] = 2;
  GameState.MachineJobKind = 2;
  GameState.MachineJobEndHour = 20;
  GameState.MachineJobEndMinute = 0;
  GameState.SleepBalance = 30;
  EXPECT_TRUE(NeedsMaintenance(GameState));
  ResetMaintenance(GameState, world);
  // The free machine's one level takes 10 minutes, then 50 pass until the job ends at 20:00, then
  // the other machine's two levels take 20. The wait must come before the last step, because the
  // job has to be cleared before that machine can be worked on.
  EXPECT_EQ(world.advanced, (std::vector<int>{10, 50, 20}));
  EXPECT_EQ(GameState.Machines[1].Wear[1], 0);
  EXPECT_EQ(GameState.Machines[2].Wear[1], 0);
  EXPECT_EQ(GameState.Hour * 100 + GameState.Minute, 2020);
  EXPECT_EQ(GameState.MaintenanceExp, 3);
  EXPECT_FALSE(NeedsMaintenance(GameState));
}

TEST_F(MachinesTest, TheSalesmansChoiceAmongTheKindsHeMayOffer) {
  GameState.Machines = {};
  EXPECT_EQ(PickMachine(GameState), 0);  // nothing owned: nothing offered
  GameState.Machines[2].Gatherers = 3;
  EXPECT_EQ(PickMachine(GameState), 2);
  GameState.Machines[2].FromSalesman = 2;
  EXPECT_EQ(PickMachine(GameState), 0);  // his limit
  GameState.Machines[2].FromSalesman = 0;
  GameState.Machines[2].Gatherers = 8;
  EXPECT_EQ(PickMachine(GameState), 0);  // a full row takes no ninth

  GameState.Machines[1].Gatherers = 3;
  GameState.Machines[2].Gatherers = 3;
  GameState.Machines[3].Gatherers = 3;
  int counts[4] = {};
  SeedRandom(7);
  // Slot 0 would count draws without an offer. With all three kinds open the shares are 4, 2 and 1
  // of seven, and the fixed seed makes the counts repeatable.
  for (int i = 0; i < 7000; ++i) ++counts[PickMachine(GameState)];
  EXPECT_NEAR(counts[1], 4000, 200);
  EXPECT_NEAR(counts[2], 2000, 200);
  EXPECT_NEAR(counts[3], 1000, 150);
  GameState.Machines[2].Gatherers = 0;
  int two[4] = {};
  for (int i = 0; i < 4000; ++i) ++two[PickMachine(GameState)];
  // With kind 2 gone, kind 1 gets three draws of four rather than four of five, so the shares
  // depend on how many kinds are open.
  EXPECT_NEAR(two[1], 3000, 150);
  EXPECT_EQ(two[2], 0);
}

TEST_F(MachinesTest, TheSalesmanComesAfterFourDaysAtTheEarliest) {
  int offered = 0;
  for (int d = 0; d <= 3; ++d) {
    GameState.DaysSinceSalesman = static_cast<std::uint8_t>(d);
    EXPECT_FALSE(TryVisit(GameState, offered));
    EXPECT_EQ(GameState.DaysSinceSalesman, d + 1);
  }
  GameState.DaysSinceSalesman = 11;
  EXPECT_TRUE(TryVisit(GameState, offered));
  EXPECT_EQ(offered, 1);
  // A visit sets the count back to 3, a value the loop above showed to be refused, so the next try
  // fails.
  EXPECT_EQ(GameState.DaysSinceSalesman, 3);  // never twice in a row
  EXPECT_FALSE(TryVisit(GameState, offered));
  // Without anything to offer he never comes, and the count stops at its top.
  GameState.Machines[1].Gatherers = 8;
  GameState.DaysSinceSalesman = 255;
  EXPECT_FALSE(TryVisit(GameState, offered));
  EXPECT_EQ(GameState.DaysSinceSalesman, 255);
}

TEST_F(MachinesTest, APurchaseAddsAGatheringMachineARefusalChangesNothing) {
  // One short of the price of 340000, which the later purchase confirms: 400000 leaves 60000.
  GameState.Money = 339999;
  EXPECT_FALSE(BuyFromSalesman(GameState, 1));
  EXPECT_EQ(GameState.Machines[1].Gatherers, 3);
  GameState.Money = 400000;
  GameState.DaysSinceSalesman = 3;
  EXPECT_TRUE(BuyFromSalesman(GameState, 1));
  EXPECT_EQ(GameState.Machines[1].Gatherers, 4);
  EXPECT_EQ(GameState.Machines[1].FromSalesman, 1);
  EXPECT_EQ(GameState.Money, 60000);
  EXPECT_EQ(GameState.DaysSinceSalesman, 0);
  GameState.Machines[1].Gatherers = 8;
  GameState.Money = 1000000;
  // Money is ample here; the full row of eight alone refuses the purchase.
  EXPECT_FALSE(BuyFromSalesman(GameState, 1));
  EXPECT_EQ(GameState.Machines[1].Gatherers, 8);
}

}  // namespace
