// The pet on the floor without a floor: its visit time and call slots by level, calling it in
// and out of its half hours, the put-off visit, its three phases tick by tick, a crossing, a
// robot scaring it back, and which robots stand in its way.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "core/Random.h"
#include "factory/FloorRobot.h"
#include "factory/Pet.h"

namespace {

// Stands in for the floor with values the tests set directly and keeps a log of the pictures
// drawn. The pet walks toward smaller x and leaves near -19, so the default limit of -1000 blocks
// nothing.
struct FakeFloor : PetFloor {
  int hour = 9, minute = 0;
  std::uint8_t anim = 0;
  bool blocked = false;
  std::int32_t blockAtOrBelow = -1000;  // blocked once the pet's x reaches this
  std::vector<std::array<std::int32_t, 3>> drawn;  // template, x, y
  int ClockHour() override { return hour; }
  int ClockMinute() override { return minute; }
  std::uint8_t AnimFast() override { return anim; }
  void DrawPet(int templ, std::int32_t x, std::int32_t y) override { drawn.push_back({templ, x, y}); }
  bool Blocked(std::int32_t x) override { return blocked || x <= blockAtOrBelow; }
};

// The sum is the number of open slots as long as a slot holds 0 or 1.
int SlotsSet(const Tall_cat& cat) { return std::accumulate(cat.CallSlots.begin(), cat.CallSlots.end(), 0); }

// A pet has 7 open slots plus one for each level up to 7, so level 9 gets the same 14 as level 7.
// A bar halves the number and drops the remainder: 7 div 2 = 3. The seeds may change which slots
// are open, but not how many, and none may lie at or beyond kPetCallableSlots.
TEST(Pet, TheCallSlotsFollowTheLevelAndTheBar) {
  struct Case {
    int level;
    bool barred;
    int slots;
  };
  for (const Case c : {Case{0, false, 7}, Case{3, false, 10}, Case{7, false, 14}, Case{9, false, 14},
                       Case{0, true, 3}, Case{7, true, 7}}) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      SeedRandom(seed);
      const Tall_cat cat(c.level, c.barred);
      EXPECT_EQ(SlotsSet(cat), c.slots) << c.level << " " << c.barred;
      for (int s = kPetCallableSlots; s < kPetCallSlots; ++s) EXPECT_EQ(cat.CallSlots[static_cast<std::size_t>(s)], 0);
      if (c.barred) {
        EXPECT_EQ(cat.VisitHour, 0) << "a barred pet never comes by itself";
      }
    }
  }
}

// The constructor draws the visit, and VisitHour 0 stands for a day without one. Seeding once
// outside the loop makes the 400 days one repeatable sequence. One in nine would be about 44 empty
// days, so the limit of 100 leaves wide room.
TEST(Pet, ItsOwnVisitFallsBetweenHalfPastEightAndFifteen) {
  int none = 0;
  SeedRandom(11);
  for (int day = 0; day < 400; ++day) {
    const Tall_cat cat(0, false);
    if (cat.VisitHour == 0) {
      ++none;
      continue;
    }
    EXPECT_GE(cat.VisitHour, 8);
    EXPECT_LE(cat.VisitHour, 15);
    EXPECT_LT(cat.VisitMinute, 60);
    if (cat.VisitHour == 8) {
      EXPECT_GE(cat.VisitMinute, 30);
    }
  }
  EXPECT_GT(none, 0) << "about one day in nine without a visit";
  EXPECT_LT(none, 100);
}

// Slots are half hours counted from 8:00, so 13 is 14:30 to 14:59. The times one minute before and
// after it fall into the closed slots 12 and 14, and 17:00 has no slot at all and gives -1.
TEST(Pet, ACallComesOnlyInItsHalfHours) {
  SeedRandom(3);
  Tall_cat cat(0, true);
  cat.CallSlots.fill(0);
  cat.CallSlots[13] = 1;
  FakeFloor floor;
  struct Case {
    int hour, minute;
    bool comes;
  };
  for (const Case c : {Case{14, 29, false}, Case{14, 59, true}, Case{15, 0, false}, Case{16, 59, false},
                       Case{17, 0, false}, Case{8, 0, false}}) {
    // A new pet for each time, since one that came would still be on the floor for the next case.
    // Barred, it has no visit of its own that a vain call could move.
    Tall_cat fresh(0, true);
    fresh.CallSlots = cat.CallSlots;
    floor.hour = c.hour;
    floor.minute = c.minute;
    EXPECT_EQ(fresh.Call(floor, true), c.comes) << c.hour << ":" << c.minute;
    EXPECT_EQ(fresh.OnFloor(), c.comes);
    if (c.comes) {
      EXPECT_EQ(fresh.X, kPetEntryX);
    }
  }
  EXPECT_EQ(Tall_cat::SlotOf(8, 30), 1);
  EXPECT_EQ(Tall_cat::SlotOf(17, 0), -1);
}

// Near means at most 30 minutes ahead. For a visit at 10:35, a call at 10:05 moves it to 11:35,
// while one at 10:00 is too early and one at 10:36 too late to matter. A visit at 15 o'clock is
// not moved to 16 but dropped, with hour 0. The minute stays as it was.
TEST(Pet, AVainCallPutsANearVisitOffByAnHour) {
  struct Case {
    int visitHour, visitMinute, hour, minute, after;
  };
  for (const Case c : {Case{10, 35, 10, 10, 11}, Case{10, 35, 10, 0, 10}, Case{10, 35, 10, 5, 11},
                       Case{10, 35, 10, 36, 10}, Case{15, 20, 15, 0, 0}}) {
    Tall_cat cat(0, true);
    cat.CallSlots.fill(0);
    cat.VisitHour = static_cast<std::uint8_t>(c.visitHour);
    cat.VisitMinute = static_cast<std::uint8_t>(c.visitMinute);
    FakeFloor floor;
    floor.hour = c.hour;
    floor.minute = c.minute;
    EXPECT_FALSE(cat.Call(floor, true));
    EXPECT_EQ(cat.VisitHour, c.after) << c.hour << ":" << c.minute;
    EXPECT_EQ(cat.VisitMinute, c.visitMinute);
  }
}

// The false passed to Call and as the second argument of Update means a trial stage. There the
// call slots are not asked, and neither an earlier visit nor a crossing keeps the pet away; being
// on the floor already does.
TEST(Pet, InTrialModeItComesWheneverItIsOffTheFloor) {
  Tall_cat cat(0, true);
  FakeFloor floor;
  EXPECT_TRUE(cat.Call(floor, false));
  EXPECT_FALSE(cat.Call(floor, false)) << "already on the floor";
  std::uint8_t result = kPetCame;
  while (cat.OnFloor()) cat.Update(floor, false, true, result);
  EXPECT_EQ(result, kPetCrossed);
  EXPECT_TRUE(cat.Call(floor, false));
  while (cat.OnFloor()) cat.Update(floor, false, true, result);
  EXPECT_EQ(result, kPetCrossed) << "it stays crossed";
  // Never by itself in a trial stage.
  Tall_cat alone(0, false);
  // 9:00 is the fake clock's default, so the visit is due at this very tick and only the trial
  // stage holds it back.
  alone.VisitHour = 9;
  alone.VisitMinute = 0;
  std::uint8_t none = kPetNotCome;
  alone.Update(floor, false, true, none);
  EXPECT_FALSE(alone.OnFloor());
}

// The visit starts when the clock shows exactly its hour and minute; at 9:39 nothing happens yet.
TEST(Pet, ItComesByItselfAtItsTimeOnceADay) {
  Tall_cat cat(0, false);
  cat.VisitHour = 9;
  cat.VisitMinute = 40;
  FakeFloor floor;
  floor.minute = 39;
  std::uint8_t result = kPetNotCome;
  cat.Update(floor, true, true, result);
  EXPECT_FALSE(cat.OnFloor());
  floor.minute = 40;
  cat.Update(floor, true, true, result);
  EXPECT_TRUE(cat.OnFloor());
  EXPECT_EQ(result, kPetCame);
  EXPECT_EQ(cat.X, kPetEntryX);
  // Once it has come (called or by itself), it does not come again that day.
  Tall_cat again(0, false);
  // This pet is new and its visit is due, but result still holds kPetCame from the first one. The
  // memory of the day's visit is in that value, which the caller keeps, so it must be reset for a
  // new day.
  again.VisitHour = 9;
  again.VisitMinute = 40;
  again.Update(floor, true, true, result);
  EXPECT_FALSE(again.OnFloor());
}

// The walk moves one pixel on the first tick and on every second one after it. 1307 ticks are thus
// about 654 steps, from 635 to about -19, beyond the left edge. The limit of 5000 ends the loop if
// the pet never leaves.
TEST(Pet, UnblockedItCrossesAfter1307RunningTicks) {
  Tall_cat cat(0, true);
  FakeFloor floor;
  ASSERT_TRUE(cat.Call(floor, false));
  std::uint8_t result = kPetCame;
  int ticks = 0;
  std::vector<std::int32_t> xs;
  while (cat.OnFloor() && ticks < 5000) {
    // The fake floor's animation counter stands still unless moved here. Without this the walk
    // could not be expected to show all of its pictures 31 to 34.
    if (ticks % 3 == 0) ++floor.anim;
    cat.Update(floor, true, true, result);
    xs.push_back(cat.X);
    ++ticks;
  }
  EXPECT_EQ(ticks, 1307);
  EXPECT_EQ(result, kPetCrossed);
  EXPECT_EQ(xs[0], 634) << "a pixel on its first tick";
  EXPECT_EQ(xs[1], 634) << "and on every second one";
  EXPECT_EQ(xs[2], 633);
  // Drawn on the floor's bottom row, walking through its four pictures.
  ASSERT_FALSE(floor.drawn.empty());
  EXPECT_EQ(floor.drawn[0][2], kPetY);
  std::array<int, 40> seen{};
  for (const auto& d : floor.drawn) ++seen[static_cast<std::size_t>(d[0])];
  for (int t = 31; t <= 34; ++t) EXPECT_GT(seen[static_cast<std::size_t>(t)], 0) << t;
  for (int t = 35; t <= 37; ++t) EXPECT_EQ(seen[static_cast<std::size_t>(t)], 0) << t;
}

// Phase 0 walks, 1 sits and 2 runs. The obstacle at 600 is never removed, so the pet gets up after
// its 15 ticks and not because the way is clear. It then runs right, 5 pixels a tick, and is gone
// at 645.
TEST(Pet, ABlockedPetSitsFifteenTicksThenRunsBackOut) {
  Tall_cat cat(0, true);
  FakeFloor floor;
  floor.hour = 10;
  cat.CallSlots.fill(1);
  ASSERT_TRUE(cat.Call(floor, true));
  floor.blockAtOrBelow = 600;
  std::uint8_t result = kPetCame;
  while (cat.Phase == 0) cat.Update(floor, true, true, result);
  EXPECT_EQ(cat.X, 600);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(cat.Phase, 1) << i;
    cat.Update(floor, true, true, result);
    EXPECT_EQ(cat.X, 600);
  }
  // The phase has already changed, yet the last picture is still 35: the fifteenth sitting tick is
  // drawn as sitting, and running shows from the next Update.
  EXPECT_EQ(cat.Phase, 2);
  EXPECT_EQ(floor.drawn.back()[0], 35) << "sitting";
  cat.Update(floor, true, true, result);
  EXPECT_EQ(cat.X, 605);
  while (cat.OnFloor()) cat.Update(floor, true, true, result);
  EXPECT_EQ(cat.X, 645);
  // Leaving on the entry side keeps kPetCame. That value also stops the visit set below, although
  // it is due at the floor's 10:00.
  EXPECT_EQ(result, kPetCame) << "no crossing";
  // The day's pet does not come back by itself.
  cat.VisitHour = 10;
  cat.VisitMinute = 0;
  cat.Update(floor, true, true, result);
  EXPECT_FALSE(cat.OnFloor());
}

// The third argument of Update is false while the floor is paused. Position, step count and phase
// must then hold even though the way is blocked, which would otherwise make the pet sit. Ten
// paused calls still give ten pictures, so it does not vanish from the screen.
TEST(Pet, WhileThePauseLastsItStaysWhereItIsAndIsStillDrawn) {
  Tall_cat cat(0, true);
  FakeFloor floor;
  ASSERT_TRUE(cat.Call(floor, false));
  std::uint8_t result = kPetCame;
  for (int i = 0; i < 10; ++i) cat.Update(floor, false, true, result);
  const std::int32_t x = cat.X;
  const std::uint16_t count = cat.Phases[0]->Count;
  floor.drawn.clear();
  floor.blocked = true;
  for (int i = 0; i < 10; ++i) cat.Update(floor, false, false, result);
  EXPECT_EQ(cat.X, x);
  EXPECT_EQ(cat.Phase, 0) << "a paused floor ends no phase";
  EXPECT_EQ(cat.Phases[0]->Count, count);
  EXPECT_EQ(floor.drawn.size(), 10u);
}

// Divisor 2 makes the walk move on every second tick. The sitting limit of 14 gives the 15 ticks
// of the blocked pet, and a limit of 0 means that ticks alone do not end the phase: the walk and
// the run end by position or by an obstacle.
TEST(Pet, ThePhasesAreMadeFromTheirTable) {
  const Tcat_an walk(0), sit(1), run(2);
  EXPECT_EQ(std::make_tuple(walk.FirstTemplate, walk.LastTemplate, walk.StepLimit, walk.Divisor, walk.Dx),
            std::make_tuple(std::int16_t{31}, std::int16_t{34}, std::uint16_t{0}, std::uint8_t{2}, std::int8_t{-1}));
  EXPECT_EQ(std::make_tuple(sit.FirstTemplate, sit.LastTemplate, sit.StepLimit, sit.Divisor, sit.Dx),
            std::make_tuple(std::int16_t{35}, std::int16_t{35}, std::uint16_t{14}, std::uint8_t{1}, std::int8_t{0}));
  EXPECT_EQ(std::make_tuple(run.FirstTemplate, run.LastTemplate, run.StepLimit, run.Divisor, run.Dx),
            std::make_tuple(std::int16_t{36}, std::int16_t{37}, std::uint16_t{0}, std::uint8_t{1}, std::int8_t{5}));
  EXPECT_EQ(walk.Template, 31);
}

// The second argument tells whether the pet crossed. Seven is also the level beyond which the
// number of call slots stops growing.
TEST(Pet, TheLevelGoesUpToSevenAndBackToNoughtAfterACrossing) {
  EXPECT_EQ(NextPetLevel(0, false), 1);
  EXPECT_EQ(NextPetLevel(6, false), 7);
  EXPECT_EQ(NextPetLevel(7, false), 7);
  EXPECT_EQ(NextPetLevel(5, true), 0);
}

// Starts from an all-zero record and poses; the tests then set the area, task and position that
// Collides is to judge.
TPatDt Carrier() {
  TGareg_Rec rec{};
  std::array<std::int16_t, floor_rules::kPoses> poses{};
  return TPatDt(rec, 0, 1, 1, poses);
}

// Being near is not enough: the robot must be in area 1, level with the pet and on the move.
// Similar tasks are told apart by their step: at place 20 in state 3, step 1 waits and does not
// stop the pet, step 2 does. The second row also sits on the edge of the reach, 480 + 40 = 520.
TEST(Pet, OnlyARobotMovingInTheLowerAisleStopsIt) {
  struct Case {
    const char* what;
    std::uint8_t area, taskState, taskPlace, taskStep, palletTask;
    std::int32_t x, y;
    bool stops;
  };
  const Case cases[] = {
      {"driving along the lower aisle across its path", 1, 3, 23, 0, 1, 500, 172, true},
      {"driving towards it from the left", 1, 1, 0, 0, 0, 480, 172, true},
      {"in the upper aisle", 0, 3, 23, 0, 1, 500, 172, false},
      {"idle in the lower aisle", 1, 0, 0, 0, 0, 500, 172, false},
      {"waiting for a place", 1, 2, 20, 0, 0, 500, 172, false},
      {"waiting at the carry-out place for the stack-up pallet", 1, 3, 20, 1, 0, 500, 172, false},
      {"holding a new pallet under a station", 1, 3, 24, 2, 3, 500, 172, false},
      {"carrying out in another step", 1, 3, 20, 2, 0, 500, 172, true},
      {"far to the left", 1, 3, 23, 0, 1, 300, 172, false},
      {"above the pet's row", 1, 3, 23, 0, 1, 500, 120, false},
  };
  for (const Case& c : cases) {
    TPatDt r = Carrier();
    r.Area = c.area;
    r.TaskState = c.taskState;
    r.TaskPlace = c.taskPlace;
    r.TaskStep = c.taskStep;
    r.PalletTask = c.palletTask;
    r.X = c.x;
    r.Y = c.y;
    r.SetCarryBox(0);
    EXPECT_EQ(r.Collides(520), c.stops) << c.what;
  }
  // The reach: from 8 left of the robot (and what it carries) to 40 right of it.
  TPatDt r = Carrier();
  // Both ends of the reach are included: 540 is 500 + 40, and 468 is 32 left of the robot's x. One
  // pixel further on either side is free.
  r.Area = 1;
  r.TaskState = 1;
  r.X = 500;
  r.Y = 172;
  r.SetCarryBox(0);
  EXPECT_TRUE(r.Collides(540));
  EXPECT_FALSE(r.Collides(541));
  EXPECT_TRUE(r.Collides(468));
  EXPECT_FALSE(r.Collides(467));
}

}  // namespace
