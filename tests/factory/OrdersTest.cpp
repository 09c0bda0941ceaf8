/*
 * Checks the arithmetic of orders, from the file record to the pace of a running order. Records
 * made by Hon and Even become a Tjb_chu, or a Tev_chu for numbers from 87 on, and a Tsg_chu is
 * then built from either with a target time. Walk-in orders answer from GameState.EventOrders, so
 * tests fill the slot before they ask for lots, fee or deadline. Random draws come from one shared
 * generator, which the tests seed just before the call they check. Expected values are worked by
 * hand from whole-number divisions, so a change in rounding shows up here.
 */
#include "factory/Orders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/ShiftJis.h"
#include "core/CoreTest.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "factory/OrderTestKit.h"

namespace {

using core_test::CoreTest;
using order_test::Even;
using order_test::Hon;
using order_test::Sig;

// The first seed from which Random(n) draws `wanted`.
std::uint32_t SeedDrawing(std::int32_t n, std::int32_t wanted) {
  // The loop has no end of its own, so wanted must be a value that Random(n) can give. The
  // generator has already moved on when the seed is returned; callers must seed again with the
  // result to get the draw.
  for (std::uint32_t seed = 0;; ++seed) {
    SeedRandom(seed);
    if (Random(n) == wanted) return seed;
  }
}

using OrderRecordTest = CoreTest;

// Number 86 is the last one whose deadline is replaced by 17:00, whatever the record says. Number
// 90 is a walk-in order and keeps the 9:45 of the same record.
TEST_F(OrderRecordTest, ReadsTheFileRecordAndEndsNonWalkInOrdersAt17) {
  TOrderRecord r{};
  base::sjis::EncodeField("超百科事典", r.Title);
  r.Kind = 3;
  r.Fee = 500;
  r.Lots = 7;
  r.Folds = 2;
  r.Extra = 9;
  r.Signatures[0] = {1, 3, 0, 4};
  r.Signatures[1] = {2, 2, 5, 12};
  r.Signatures[2] = {5, 1, 1, 1};  // beyond the signatures: carried, never read
  r.DeadlineHour = 9;
  r.DeadlineMinute = 45;
  // The bytes at the offsets the file format gives.
  const auto* raw = reinterpret_cast<const std::uint8_t*>(&r);
  // Signatures take four bytes each from offset 43, so 43 + 4 is the second one's thickness and 46
  // + 4 its most. Offset 75 is 43 + 8 x 4, the byte behind eight signatures. A reordered or padded
  // struct fails here before any conversion is tried.
  EXPECT_EQ(raw[33], 3);
  EXPECT_EQ(raw[40], 7);
  EXPECT_EQ(raw[43 + 4], 2);
  EXPECT_EQ(raw[46 + 4], 12);
  EXPECT_EQ(raw[75], 9);

  dt_hon h = OrderFromRecord(r, 86);
  EXPECT_EQ(h.Id, 86);
  EXPECT_EQ(h.Title, "超百科事典");
  EXPECT_EQ(h.Kind, 3);
  EXPECT_EQ(h.Fee, 500);
  EXPECT_EQ(h.Lots, 7);
  EXPECT_EQ(h.Folds, 2);
  EXPECT_EQ(h.Unread, 9);
  // Signatures count from 0 in the file record and from 1 in dt_hon, so this 12 is the one written
  // to r.Signatures[1].
  EXPECT_EQ(h.Signatures[2].Most, 12);
  EXPECT_EQ(h.DeadlineHour, 17);
  EXPECT_EQ(h.DeadlineMinute, 0);

  dt_hon w = OrderFromRecord(r, 90);
  EXPECT_EQ(w.DeadlineHour, 9);
  EXPECT_EQ(w.DeadlineMinute, 45);
}

// The divisor is 10 for each signature plus 60 / thickness for each, and with eight signatures the
// tens drop out. Three of thickness 3 give 2400 div (30 + 60) = 26; the remainder is cut off, as
// 2400 div 490 = 4 also shows.
TEST(BooksPerBundle, EightSignaturesAddNoTermForTheirCount) {
  struct Case {
    dt_hon order;
    std::uint16_t books;
  };
  const Case cases[] = {
      {Even(1, 1, 8, 5), 25},   // 2400 div (0 + 8 x 12), not 2400 div (80 + 96)
      {Even(1, 1, 8, 1), 5},
      {Even(1, 1, 7, 1), 4},    // 2400 div (70 + 420)
      {Even(1, 1, 1, 3), 80},
      {Even(1, 1, 3, 3), 26},
      {Even(1, 1, 1, 5), 109},
      {Hon(1, 1, {{1}, {5}}), 26},  // 2400 div (20 + 60 + 12)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.order.Folds) + " signatures of " + std::to_string(c.order.Signatures[1].Thickness));
    EXPECT_EQ(Tjb_chu(c.order).BooksPerBundle, c.books);
  }
}

using OrderTest = CoreTest;

// A signature whose fewest is 0 starts with its most, here 24. One with a higher fewest starts at
// 0 and gets its number from RollSignatureValues, so code that reads BundlesOnHand before rolling
// sees 0 for it.
TEST_F(OrderTest, CreationCopiesTheRecordAndStartsFullWhereFewestIsZero) {
  GameState.HolderPrize = 0;
  Tjb_chu order(Hon(12, 3, {{2, 3, 0, 24}, {4, 1, 3, 9}}, 17, 2));
  EXPECT_EQ(order.Id, 12);
  EXPECT_EQ(order.Title, "注文12");
  EXPECT_EQ(order.Kind, 2);
  EXPECT_EQ(order.Fee(), 17);
  EXPECT_EQ(order.Lots(), 3);
  EXPECT_EQ(order.DeadlineHour(), 17);
  EXPECT_EQ(order.Folds, 2);
  EXPECT_EQ(order.Thickness[1], 2);
  EXPECT_EQ(order.Curl[1], 3);
  EXPECT_EQ(order.Thickness[2], 4);
  EXPECT_EQ(order.FewestBundles[2], 3);
  EXPECT_EQ(order.MostBundles[2], 9);
  EXPECT_EQ(order.BundlesOnHand[1], 24);  // fewest 0: the most
  EXPECT_EQ(order.BundlesOnHand[2], 0);   // rolled by the day
  EXPECT_EQ(order.AllowanceGroup, 0);
  // Set after the order was made, so HolderPrize() has to read GameState when called; a copy taken
  // at creation would still answer 0.
  GameState.HolderPrize = 1;
  EXPECT_EQ(order.HolderPrize(), 1);
}

// The bounds are both included: 3 to 9 is 3 + Random(7). Signatures are rolled in their own order,
// which fixes the values a given seed produces.
TEST_F(OrderTest, RollingDrawsEachSignatureBetweenFewestAndMost) {
  Tjb_chu order(Hon(3, 1, {{3, 1, 3, 9}, {3, 1, 0, 0}, {3, 1, 5, 5}, {3, 1, 0, 24}}));
  for (std::uint32_t seed : {1u, 2u, 99u, 12345u}) {
    SCOPED_TRACE(seed);
    SeedRandom(seed);
    // Braced initializers are evaluated from left to right, so these draws happen in signature
    // order. Ranges of a single value are in the list too, as Random(1), and the state afterwards
    // is compared as well as the values.
    std::int32_t expected[] = {3 + Random(7), Random(1), 5 + Random(1), Random(25)};
    std::uint32_t after = RandomState();
    SeedRandom(seed);
    RollSignatureValues(order);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(order.BundlesOnHand[static_cast<std::size_t>(i)], expected[i - 1]) << i;
    EXPECT_EQ(RandomState(), after);
  }
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    SeedRandom(seed);
    RollSignatureValues(order);
    ASSERT_GE(order.BundlesOnHand[1], 3);
    ASSERT_LE(order.BundlesOnHand[1], 9);
    ASSERT_EQ(order.BundlesOnHand[3], 5);
  }
}

// A pallet holds 24 bundles, and the 2 in the station count as present. Two lots need 80 bundles:
// with 6 on hand 80 - 2 - 6 = 72 is exactly 3 pallets, with 5 on hand 73 takes a fourth. Enough or
// too much on hand gives 0, never a negative number. In the mixed order, 624 books need 39 bundles
// of 16 for thickness 1 but 8 bundles of 80 for thickness 5.
TEST_F(OrderTest, PalletsToSetRoundsUpSheetsAndPallets) {
  struct Case {
    dt_hon order;
    int signature;
    std::int32_t onHand;
    std::int32_t pallets;
  };
  // One signature of thickness 3, one lot: 1920 books, 40 bundles of 48 sheets, 2 in the station.
  const Case cases[] = {
      {Even(1, 1, 1, 3), 1, 24, 1},  {Even(1, 1, 1, 3), 1, 38, 0}, {Even(1, 1, 1, 3), 1, 50, 0},
      {Even(1, 1, 1, 3), 1, 13, 2},  {Even(1, 1, 1, 3), 1, 0, 2},
      {Even(1, 2, 1, 3), 1, 6, 3},   {Even(1, 2, 1, 3), 1, 5, 4},
      // 2616 books of 80 sheets a bundle are 32.7 bundles: 33, not 32.
      {Even(1, 1, 1, 5), 1, 7, 1},   {Even(1, 1, 1, 5), 1, 6, 2},
      {Hon(1, 1, {{1}, {5}}), 1, 0, 2}, {Hon(1, 1, {{1}, {5}}), 2, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("lots " + std::to_string(c.order.Lots) + ", on hand " + std::to_string(c.onHand));
    Tjb_chu order(c.order);
    order.BundlesOnHand[static_cast<std::size_t>(c.signature)] = c.onHand;
    EXPECT_EQ(order.PalletsToSet(c.signature), c.pallets);
  }
}

// The day's 2 lots give 80 - 2 - 6 = 72 bundles, 3 pallets. The base of 1 lot would give 32
// bundles and 2 pallets, so the result tells which number was used.
TEST_F(OrderTest, PalletsOfAWalkInOrderCountItsLotsOfTheDay) {
  Tev_chu order(Hon(87, 1, {{3}}, 5, 1, 11, 0));
  GameState.EventOrders[1].Lots = 2;
  order.BundlesOnHand[1] = 6;
  EXPECT_EQ(order.PalletsToSet(1), 3);
}

// The rate works out as (minutes left - 10) x 18 / books. From 8:00 to 17:00 with 1800 books that
// is 530 x 18 / 1800 = 5.3; with 120 books it is 79.5, so there is no upper limit at this stage. A
// result below 1, including zero or negative time, is replaced by the fixed 0.9.
TEST_F(OrderTest, RequiredRateAndItsText) {
  struct Case {
    dt_hon order;
    std::uint8_t targetHour, targetMinute, fromHour, fromMinute;
    float rate;
    const char* text;
  };
  // Eight thin signatures, three lots: 1800 books.
  const dt_hon a = Even(1, 3, 8, 5);
  const Case cases[] = {
      {a, 17, 0, 8, 0, 5.3f, "5.3"},
      {a, 17, 0, 12, 0, 2.9f, "2.9"},
      // 130 minutes: 1.3 exactly, held in single precision as 1.2999999523: "1.2", not "1.3".
      {a, 10, 20, 8, 0, 1.3f, "1.2"},
      {a, 9, 50, 8, 0, 1.0f, "1.0"},   // exactly the fastest pace
      {a, 9, 30, 8, 0, 0.9f, "1↓"},    // 80 minutes: 0.8 is not enough
      {a, 8, 5, 8, 0, 0.9f, "1↓"},     // later, but inside the 10 minutes of setting up
      {a, 8, 0, 8, 0, 0.9f, "1↓"},     // at the target
      {a, 7, 0, 8, 0, 0.9f, "1↓"},     // past it
      {Even(1, 1, 8, 1), 17, 0, 8, 0, 79.5f, "79.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.targetHour) + ":" + std::to_string(c.targetMinute) + " from " +
                 std::to_string(c.fromHour) + ":" + std::to_string(c.fromMinute));
    Tjb_chu order(c.order);
    // Compared exactly, without a tolerance: the text is cut from the single-precision value, so a
    // rate held in another precision could turn the 1.3 row's "1.2" into "1.3".
    EXPECT_EQ(order.RequiredRate(c.targetHour, c.targetMinute, c.fromHour, c.fromMinute), c.rate);
    EXPECT_EQ(order.RateText(c.targetHour, c.targetMinute, c.fromHour, c.fromMinute), c.text);
  }
}

// Tenths are cut, not rounded, and below 1 the arrow text replaces the number. 12.8 keeps its last
// digit because its nearest single-precision value lies just above it, unlike 1.3.
TEST(RateText, ShowsTenthsTruncated) {
  EXPECT_EQ(RateTextOf(12.8f), "12.8");
  EXPECT_EQ(RateTextOf(12.89f), "12.8");
  EXPECT_EQ(RateTextOf(20.0f), "20.0");
  EXPECT_EQ(RateTextOf(0.99f), "1↓");
}

using WalkInTest = CoreTest;

// The slot is the number less 86, so 90 uses slot 4. Lots() and the other plain getters look into
// that slot at every call, which is why filling it after construction changes the answers, while
// the Base getters keep the record's values.
TEST_F(WalkInTest, AnswersWithTheValuesOfTheDayAndKeepsItsBase) {
  Tev_chu order(Hon(90, 2, {{3}}, 40, 1, 12, 0));
  EXPECT_EQ(order.Slot, 4);
  EXPECT_EQ(order.Lots(), 0);  // not active
  GameState.EventOrders[4] = {55, 3, 14, 30, 0};
  EXPECT_EQ(order.Fee(), 55);
  EXPECT_EQ(order.Lots(), 3);
  EXPECT_EQ(order.DeadlineHour(), 14);
  EXPECT_EQ(order.DeadlineMinute(), 30);
  EXPECT_EQ(order.BaseFee(), 40);
  EXPECT_EQ(order.BaseLots(), 2);
  EXPECT_EQ(order.BaseDeadlineHour(), 12);
  order.Clear();
  EXPECT_EQ(GameState.EventOrders[4].Fee, 0);
  EXPECT_EQ(GameState.EventOrders[4].Lots, 0);
  EXPECT_EQ(GameState.EventOrders[4].DeadlineHour, 0);
  EXPECT_EQ(GameState.EventOrders[4].DeadlineMinute, 0);
}

// Extra lots k are 0 or 1 by draw, or 2 when fixed, and the fee grows by k x (base fee div 4): 30
// + 2 x 7 = 44. The deadline is the base minutes since 8:00 div base lots, times the new lots: 240
// div 2 x 3 = 360, or 14:00. The minute then grows by its own last digit, 32 + 2 = 34, reaching 60
// means the next full hour, and 17:00 is the latest.
TEST_F(WalkInTest, ScheduleSetsLotsFeeAndDeadlineOfTheVisit) {
  struct Case {
    const char* what;
    std::int32_t baseFee;
    std::uint8_t baseLots, baseHour, baseMinute;
    bool free, fixed;
    int k;  // the draw, when not fixed
    std::int32_t fee;
    std::uint8_t lots, hour, minute;
  };
  const Case cases[] = {
      {"one more lot", 40, 2, 12, 0, false, false, 1, 50, 3, 14, 0},
      {"no more lots", 40, 2, 12, 0, false, false, 0, 40, 2, 12, 0},
      {"fixed: two more", 40, 2, 12, 0, false, true, 2, 60, 4, 16, 0},
      {"free", 40, 2, 12, 0, true, false, 1, 0, 3, 14, 0},
      {"fee div 4", 30, 2, 12, 0, false, true, 2, 44, 4, 16, 0},
      {"37 becomes 44", 10, 1, 10, 37, false, false, 0, 10, 1, 10, 44},
      {"25 becomes 30", 10, 1, 9, 25, false, false, 0, 10, 1, 9, 30},
      {"58 becomes the next hour", 10, 1, 10, 58, false, false, 0, 10, 1, 11, 0},
      {"minutes per lot truncated", 10, 3, 12, 10, false, false, 1, 12, 4, 13, 34},  // 250 div 3 x 4 = 332
      {"17:00 stays", 10, 2, 14, 0, false, false, 1, 12, 3, 17, 0},
      {"after 17:00 becomes 17:00", 10, 2, 16, 0, false, false, 1, 12, 3, 17, 0},
      {"17:05 becomes 17:00", 10, 1, 17, 5, false, false, 0, 10, 1, 17, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Tev_chu order(Hon(87, c.baseLots, {{3}}, c.baseFee, 1, c.baseHour, c.baseMinute));
    // SeedDrawing has used up the wanted draw, so its seed is set again and Schedule gets k from
    // its first Random(2). A fixed visit needs no particular seed.
    SeedRandom(c.fixed ? 1u : SeedDrawing(2, c.k));
    std::uint32_t before = RandomState();
    order.Schedule(c.free, c.fixed);
    EXPECT_EQ(order.Fee(), c.fee);
    EXPECT_EQ(order.Lots(), c.lots);
    EXPECT_EQ(order.DeadlineHour(), c.hour);
    EXPECT_EQ(order.DeadlineMinute(), c.minute);
    // A fixed order draws nothing; the others draw once.
    if (c.fixed) EXPECT_EQ(RandomState(), before);
    else EXPECT_NE(RandomState(), before);
  }
}

// 86 and 87 are the two sides of the border between the classes. The second type check is an
// ASSERT because the static_cast after it relies on the result.
TEST_F(OrderTest, CreateOrderMakesWalkInOrdersFrom87On) {
  auto regular = CreateOrder(Hon(86, 7, {{1}}));
  auto walkIn = CreateOrder(Hon(87, 1, {{3}}, 5, 1, 11, 0));
  EXPECT_EQ(dynamic_cast<Tev_chu*>(regular.get()), nullptr);
  ASSERT_NE(dynamic_cast<Tev_chu*>(walkIn.get()), nullptr);
  EXPECT_EQ(static_cast<Tev_chu&>(*walkIn).Slot, 1);
}

// The machine count is checked before the order number: none gives 1000, fewer than the signatures
// 1001. With enough machines the code is the order's own number, except for order 86, which gives
// 2000.
TEST(OrderRowCode, RefusesMissingMachinesBeforeTheFinalOrder) {
  const Tjb_chu five(Even(12, 1, 5, 3));
  const Tjb_chu final(Even(86, 1, 8, 1));
  struct Case {
    const Tjb_chu* order;
    std::uint8_t machines;
    std::uint16_t code;
  };
  const Case cases[] = {
      {&five, 0, 1000}, {&five, 4, 1001}, {&five, 5, 12},   {&five, 8, 12},
      {&final, 0, 1000}, {&final, 7, 1001}, {&final, 8, 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("order " + std::to_string(c.order->Id) + " on " + std::to_string(c.machines));
    EXPECT_EQ(OrderRowCode(*c.order, c.machines), c.code);
  }
}

using WorkedOrderTest = CoreTest;

// The constructor takes the minute first; swapped arguments still compile. A minute is 18 ticks
// and a lot 24 bundles, so 80 minutes are 1440 ticks, shared by 3 x 24 = 72 bundles.
TEST_F(WorkedOrderTest, TakesTheMinuteBeforeTheHour) {
  Tjb_chu order(Even(5, 3, 2, 4));
  order.BundlesOnHand[2] = 7;
  Tsg_chu w(order, 30, 9);
  EXPECT_EQ(w.TargetHour, 9);
  EXPECT_EQ(w.TargetMinute, 30);
  EXPECT_EQ(w.TicksAvailable, 1440);  // 80 minutes from 8:10
  EXPECT_EQ(w.TicksPerBundle, 20);    // 1440 div 72
  EXPECT_EQ(w.Id, 5);
  EXPECT_EQ(w.Lots(), 3);
  EXPECT_EQ(w.BooksPerBundle, order.BooksPerBundle);
  EXPECT_EQ(w.BundlesOnHand[2], 7);
  EXPECT_EQ(w.CopiesPerSignatureBundle[1], 64);
  EXPECT_EQ(w.TargetText(), "9：30");
  EXPECT_EQ(w.TargetCaption(), "目標タイム");
}

// A target after the deadline is pulled back to it, and the caption depends on whether the two are
// equal afterwards. Ticks per bundle are cut to whole numbers, 9540 div 72 = 132, with 1 as the
// least value. TicksAvailable itself is not limited and goes negative before 8:10.
TEST_F(WorkedOrderTest, TargetsAndTicks) {
  struct Case {
    const char* what;
    std::uint8_t lots, deadlineHour, deadlineMinute;  // a walk-in order's values of the day
    std::uint8_t targetHour, targetMinute;
    std::uint8_t hour, minute;
    std::int32_t ticks, ticksPerBundle;
    const char* text;
    const char* caption;
  };
  const Case cases[] = {
      {"the deadline", 3, 17, 0, 17, 0, 17, 0, 9540, 132, "17：00", "締切時刻"},
      {"an earlier target stays", 3, 14, 0, 12, 5, 12, 5, 4230, 58, "12：05", "目標タイム"},
      {"a later one becomes the deadline", 3, 14, 0, 17, 0, 14, 0, 6300, 87, "14：00", "締切時刻"},
      {"one tick per bundle", 60, 17, 0, 9, 30, 9, 30, 1440, 1, "9：30", "目標タイム"},
      // 18 ticks for 24 bundles: kept at one tick, never 0.
      {"too close to 8:10", 1, 8, 11, 17, 0, 8, 11, 18, 1, "8：11", "締切時刻"},
      {"before 8:10", 1, 8, 0, 17, 0, 8, 0, -180, 1, "8：00", "締切時刻"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Tev_chu order(Hon(95, 1, {{3}, {4}}, 26, 2, 14, 0));
    GameState.EventOrders[9] = {26, c.lots, c.deadlineHour, c.deadlineMinute, 0};
    Tsg_chu w(order, c.targetMinute, c.targetHour);
    EXPECT_EQ(w.TargetHour, c.hour);
    EXPECT_EQ(w.TargetMinute, c.minute);
    EXPECT_EQ(w.TicksAvailable, c.ticks);
    EXPECT_EQ(w.TicksPerBundle, c.ticksPerBundle);
    EXPECT_EQ(w.TargetText(), c.text);
    EXPECT_EQ(w.TargetCaption(), c.caption);
    EXPECT_EQ(w.Lots(), c.lots);
    EXPECT_EQ(w.Fee(), 26);
  }
}

// Fee, lots and deadline are copied when the Tsg_chu is made, so emptying the slot during the work
// does not change them. HolderPrize() still follows GameState.
TEST_F(WorkedOrderTest, KeepsTheWalkInValuesItWasMadeWith) {
  Tev_chu order(Hon(88, 1, {{4}}, 6, 1, 11, 30));
  GameState.EventOrders[2] = {7, 2, 15, 0, 0};
  Tsg_chu w(order, 0, 17);
  GameState.EventOrders[2] = {0, 0, 0, 0, 0};
  EXPECT_EQ(w.Fee(), 7);
  EXPECT_EQ(w.Lots(), 2);
  EXPECT_EQ(w.DeadlineHour(), 15);
  GameState.HolderPrize = 1;
  EXPECT_EQ(w.HolderPrize(), 1);
}

// The recommended rate is the whole part of RequiredRate, held between 1 and 20. The presets run
// from one below to two above a middle value held between 2 and 18, so they stay within 1 to 20 as
// well: 79.5 gives 20, but presets from 18 - 1 = 17.
TEST_F(WorkedOrderTest, RecommendedRateAndPresets) {
  struct Case {
    dt_hon order;
    std::uint8_t targetHour, targetMinute, nowHour, nowMinute;
    std::int32_t rate;
    std::array<std::int32_t, 4> presets;
  };
  const dt_hon a = Even(1, 3, 8, 5);  // 1800 books
  const Case cases[] = {
      {a, 17, 0, 8, 0, 5, {4, 5, 6, 7}},        // 5.3
      {a, 17, 0, 12, 0, 2, {1, 2, 3, 4}},       // 2.9
      {a, 10, 20, 8, 0, 1, {1, 2, 3, 4}},       // 1.2999999: 1, and the presets start at 2 - 1
      {a, 17, 0, 17, 0, 1, {1, 2, 3, 4}},       // 0.9
      {Even(1, 1, 8, 1), 17, 0, 8, 0, 20, {17, 18, 19, 20}},  // 79.5
      {Even(1, 1, 8, 1), 17, 0, 15, 10, 15, {14, 15, 16, 17}},  // 15.0
      {Even(1, 1, 8, 1), 17, 0, 14, 0, 20, {17, 18, 19, 20}},  // 25.5, presets clamped at 18
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.nowHour) + ":" + std::to_string(c.nowMinute));
    Tjb_chu order(c.order);
    Tsg_chu w(order, c.targetMinute, c.targetHour);
    EXPECT_EQ(w.RecommendedRate(c.nowHour, c.nowMinute), c.rate);
    EXPECT_EQ(w.RatePresets(c.nowHour, c.nowMinute), c.presets);
  }
}

// In these two-signature orders a stacked bundle counts 2 and a made one 1, so one lot is 72
// points. Early on, the points left are compared with those that should be left: at tick 1985, 5
// bundles are due, leaving 72 - 15 = 57. Later, points done are divided by points due. Half the
// difference from 100 percent is the offset, cut toward zero and held within 30 either way. A
// finished order reads 0 shortly after the target, then falls behind.
TEST_F(WorkedOrderTest, PaceOffsetInBothHalvesOfTheDay) {
  struct Case {
    const char* what;
    std::uint8_t lots;
    std::int32_t stacked, made, ticks, offset;
  };
  // Target 17:00: 9540 ticks. One lot: 397 ticks a bundle; 60 lots: 6.
  const Case cases[] = {
      {"on time at the start", 1, 0, 0, 0, 0},
      {"on time", 1, 5, 5, 1985, 0},
      {"ahead in the first half", 1, 10, 10, 1985, 13},   // 100 - nearest(42 / 57 x 100)
      {"behind in the first half", 1, 0, 0, 1985, -13},   // 100 - nearest(72 / 57 x 100)
      {"halved toward zero", 1, 0, 1, 1985, -12},         // d = -25
      {"ahead in the second half", 1, 27, 0, 5000, 25},   // 54 / 36
      {"clamped ahead", 1, 36, 0, 5000, 30},
      {"clamped behind", 1, 3, 0, 9000, -30},             // d = -91
      {"all done just after the target", 60, 1440, 1440, 9600, 0},
      {"all done long after it", 60, 1440, 1440, 9800, -6},  // expected 4899
      {"not all stacked", 60, 1439, 1440, 9600, -5},         // expected 4800
  };
  Tjb_chu one(Even(1, 1, 2, 3));
  Tjb_chu sixty(Even(2, 60, 2, 3));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Tsg_chu w(c.lots == 1 ? one : sixty, 0, 17);
    EXPECT_EQ(w.PaceOffset(c.stacked, c.made, c.ticks), c.offset);
  }
}

// The first order has -180 ticks available and must still give a plain 0 at the start. The sweep
// runs 400 ticks past the target and keeps made at or above stacked, capped at the order's 3 x 24
// = 72 bundles.
TEST_F(WorkedOrderTest, PaceOffsetStaysInsideItsRange) {
  Tev_chu tight(Hon(87, 1, {{3}}, 5, 1, 11, 0));
  GameState.EventOrders[1] = {5, 2, 8, 0, 0};  // a target before 8:10: no tick to spare
  Tsg_chu none(tight, 0, 17);
  EXPECT_EQ(none.PaceOffset(0, 0, 0), 0);
  Tjb_chu order(Even(1, 3, 4, 2));
  Tsg_chu w(order, 0, 12);
  for (std::int32_t ticks = 0; ticks <= w.TicksAvailable + 400; ticks += 37)
    for (std::int32_t stacked = 0; stacked <= 72; stacked += 9)
      for (std::int32_t made : {stacked, std::min(72, stacked + 5)}) {
        std::int32_t d = w.PaceOffset(stacked, made, ticks);
        ASSERT_GE(d, -30);
        ASSERT_LE(d, 30);
      }
}

}  // namespace
