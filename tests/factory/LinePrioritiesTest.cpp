#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factory/Line.h"
#include "factory/LineTestKit.h"

namespace {

using line_test::LineTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace rules = line_rules;

// --- the priority tables, each case a first match that later rules would answer differently ---

TEST(LinePriorityTest, StackUp) {
  struct Case {
    std::uint8_t pallet, level, value;
  };
  const Case cases[] = {
      {0, 8, 1},  {23, 7, 2},  {0, 6, 4},  {0, 5, 5},  {10, 2, 5},  {0, 1, 6},  {0, 0, 14},
      {24, 8, 7}, {24, 7, 8}, {24, 6, 11}, {24, 3, 12}, {24, 2, 12}, {24, 1, 13}, {24, 0, 14},
  };
  for (const Case& c : cases) {
    Ttm_sg stack;
    stack.PalletCount = c.pallet;
    EXPECT_EQ(stack.Priority(c.level), c.value) << "pallet " << int(c.pallet) << " level " << int(c.level);
  }
}

TEST(LinePriorityTest, RestartSwitch) {
  struct Case {
    std::uint8_t state, occupied, value;
  };
  const Case cases[] = {{2, 0, 2}, {2, 1, 14}, {1, 0, 9}, {1, 1, 9}, {4, 0, 12}, {3, 0, 14}, {0, 0, 14}};
  for (const Case& c : cases) {
    Tsk_sg sw;
    sw.Occupied = c.occupied;
    EXPECT_EQ(sw.Priority(c.state), c.value) << "state " << int(c.state) << " occupied " << int(c.occupied);
  }
}

TEST(LinePriorityTest, CarryOut) {
  struct Case {
    std::uint8_t pallet, level;
    bool here;
    std::uint8_t value;
  };
  const Case cases[] = {
      {24, 8, true, 1},   {24, 6, true, 2},   {24, 5, true, 3},   {22, 8, true, 3},  {23, 1, true, 3},
      {24, 5, false, 4},  {22, 8, false, 5},  {23, 1, false, 6},  {20, 4, false, 6}, {21, 2, false, 7},
      {19, 5, false, 7},  {18, 4, false, 7},  {18, 3, false, 13}, {16, 8, false, 13}, {15, 8, false, 16},
      {21, 2, true, 7},   {0, 0, true, 16},
  };
  for (const Case& c : cases) {
    Ttm_sg stack;
    stack.PalletCount = c.pallet;
    EXPECT_EQ(stack.CarryPriority(c.here, c.level), c.value)
        << "pallet " << int(c.pallet) << " level " << int(c.level) << " here " << c.here;
  }
}

struct StationCase {
  std::int32_t units;
  std::uint8_t pallet, transit, room, value;
};

TEST_F(LineTest, StationLoading) {
  const StationCase cases[] = {
      // Row 0: bundles on the pallet and none on the way, or one on the way with room for it.
      {0, 1, 0, 1, 1},
      {16, 1, 0, 0, 2},
      {17, 1, 0, 0, 3},
      {32, 3, 0, 1, 3},
      {48, 1, 0, 0, 4},
      {49, 1, 0, 1, 5},
      {49, 1, 0, 0, 5},
      {10, 0, 1, 1, 2},
      {200, 0, 1, 1, 5},
      // Row 1: nothing to take, or a bundle on the way that does not fit.
      {0, 0, 0, 1, 7},
      {16, 0, 0, 1, 8},
      {32, 0, 0, 1, 10},
      {32, 0, 0, 0, 11},
      {48, 0, 0, 1, 11},
      {49, 0, 0, 1, 12},
      {49, 0, 0, 0, 14},
      {20, 5, 1, 0, 11},
      {100, 5, 1, 0, 14},
  };
  MakeOrder(1, {{2}});
  for (const StationCase& c : cases) {
    Tch_sg& s = Build().Station(1);
    s.Units = c.units;
    s.PalletCount = c.pallet;
    s.InTransit = c.transit;
    s.HasRoom = c.room;
    EXPECT_EQ(s.Priority(), c.value) << "units " << c.units << " pallet " << int(c.pallet) << " transit "
                                     << int(c.transit) << " room " << int(c.room);
    EXPECT_EQ(line_->PlacePriority(3, false), c.value);
  }
}

TEST_F(LineTest, NewPallet) {
  struct Case {
    std::uint8_t pallet, transit;
    std::int32_t units;
    std::uint8_t waiting;
    std::uint8_t thickness;
    bool here;
    std::uint8_t value;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 3, true, 2},    // empty everywhere, before "here"
      {0, 1, 0, 0, 3, true, 3},    // here and low
      {2, 0, 50, 1, 3, true, 3},
      {2, 0, 50, 0, 4, true, 6},   // thin: 2 is not low(2, 1), but low(4, 2)
      {0, 1, 0, 0, 3, false, 4},
      {0, 0, 5, 0, 5, false, 4},
      {2, 0, 50, 0, 1, false, 5},
      {1, 0, 50, 0, 5, false, 5},
      {4, 0, 50, 0, 2, false, 6},
      {2, 0, 50, 0, 5, false, 6},
      {5, 0, 50, 0, 1, false, 8},  // t = 5
      {8, 0, 50, 0, 1, false, 8},  // t = 8
      {5, 0, 50, 0, 3, false, 9},  // t = 15
      {3, 0, 50, 0, 5, false, 9},  // t = 15
      {8, 0, 50, 0, 3, false, 10},  // t = 24
      {12, 0, 50, 0, 4, false, 11},  // t = 48
      {10, 0, 50, 0, 5, false, 12},  // t = 50
      {5, 0, 50, 1, 2, false, 14},  // waiting, t = 10
      {11, 0, 50, 1, 1, false, 14},  // waiting, t = 11
      {5, 0, 50, 1, 3, false, 15},  // waiting, t = 15, P <= 10
      {11, 0, 50, 1, 2, false, 17},
      {24, 0, 50, 1, 5, true, 17},
  };
  for (const Case& c : cases) {
    MakeOrder(1, {{c.thickness}});
    Tch_sg& s = Build().Station(1);
    s.PalletCount = c.pallet;
    s.InTransit = c.transit;
    s.Units = c.units;
    s.PalletWaiting = c.waiting;
    EXPECT_EQ(s.PalletPriority(c.here), c.value)
        << "pallet " << int(c.pallet) << " transit " << int(c.transit) << " units " << c.units << " waiting "
        << int(c.waiting) << " thickness " << int(c.thickness) << " here " << c.here;
    EXPECT_EQ(line_->PlacePriority(21, c.here), c.value);
  }
}

// --- the AI choice ---

// Three folds on machines 1..3: places 1 at x 112, 2 at 152, 3..5 at 200, 248, 296 above;
// 20 at 72, 21..23 at 200, 248, 296 below. Every station starts at priority 5 (stocked, room).
class ChoosePlaceTest : public LineTest {
 protected:
  ChoosePlaceTest() {
    MakeOrder(1, {{2, 1, 0, 10}, {2, 1, 0, 10}, {2, 1, 0, 10}});
    Build(2);
  }
  std::uint8_t Choose(std::uint8_t exclude, std::uint8_t here, std::vector<std::uint8_t> list, std::int32_t x) {
    return line_->ChoosePlace(exclude, here, list, x);
  }
};

TEST_F(ChoosePlaceTest, OfEqualPrioritiesTheNearestWins) {
  EXPECT_EQ(Choose(0, 0, {3, 4, 5}, 250), 4);
  EXPECT_EQ(Choose(0, 0, {3, 4, 5}, 190), 3);
  EXPECT_EQ(Choose(0, 0, {3, 4, 5}, 400), 5);
}

TEST_F(ChoosePlaceTest, AtEqualDistanceTheEarlierInTheListWins) {
  EXPECT_EQ(Choose(0, 0, {3, 4}, 224), 3);
  EXPECT_EQ(Choose(0, 0, {4, 3}, 224), 4);
}

TEST_F(ChoosePlaceTest, TheMoreUrgentBeatsTheNearer) {
  line_->Station(3).Units = 0;  // priority 1
  EXPECT_EQ(Choose(0, 0, {3, 4, 5}, 200), 5);
  EXPECT_EQ(Choose(5, 0, {3, 4, 5}, 200), 3);  // not the excluded one
}

TEST_F(ChoosePlaceTest, WithEveryCandidateExcludedTheExcludedTargetStays) {
  EXPECT_EQ(Choose(4, 0, {4}, 0), 4);
  EXPECT_EQ(Choose(0, 0, {}, 0), 0);
  EXPECT_EQ(Choose(3, 0, {}, 0), 3);
  EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(ChoosePlaceTest, PlacesTheLineDoesNotHaveAreNeverChosen) {
  // Places 6 and 24 are of folds the order does not have: each asks the box and ranks last.
  EXPECT_EQ(Choose(0, 0, {3, 6}, 400), 3);
  EXPECT_EQ(Boxes().size(), 1u);
  boxes_.Clear();
  EXPECT_EQ(Choose(0, 0, {6, 7}, 50), 6);  // nothing chosen and nothing excluded: the nearest
  EXPECT_EQ(Choose(24, 0, {24}, 50), 24);
  EXPECT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(line_->PlacePriority(29, false), 100);
}

TEST_F(ChoosePlaceTest, HereCountsOnlyForTheCandidateThatIsTheRobotsPlace) {
  line_->Stack.PalletCount = 22;  // carry-out 5, or 3 here
  line_->Station(1).PalletCount = 2;  // pallet 21: 5
  EXPECT_EQ(Choose(0, 0, {20, 21}, 140), 21);   // equal: 21 is nearer (60 against 68)
  EXPECT_EQ(Choose(0, 20, {20, 21}, 140), 20);  // here
  EXPECT_EQ(Choose(0, 21, {20, 21}, 140), 21);  // pallet 21 here: 3
}

TEST_F(ChoosePlaceTest, TheListEndsAtItsFirstZeroAndAtTenPlaces) {
  EXPECT_THAT(line_->SortByDistance(std::vector<std::uint8_t>{1, 2, 0, 3}, 140), ElementsAre(2, 1));
  const std::vector<std::uint8_t> twelve = {1, 2, 3, 4, 5, 20, 21, 22, 23, 1, 2, 3};
  EXPECT_EQ(line_->SortByDistance(twelve, 0).size(), 10u);
  EXPECT_THAT(line_->SortByDistance(std::vector<std::uint8_t>{5}, 0), ElementsAre(5));
  EXPECT_THAT(line_->SortByDistance(std::vector<std::uint8_t>{}, 0), IsEmpty());
  // Upper places count from their upper x, lower places from their lower x.
  EXPECT_THAT(line_->SortByDistance(std::vector<std::uint8_t>{3, 20, 21, 1}, 90), ElementsAre(20, 1, 3, 21));
}

}  // namespace
