/*
 * Pins the exact results of the rounding, clock, text, percentage and ordering helpers, mostly
 * through tables of inputs and expected values; SCOPED_TRACE names the row that fails. The helpers
 * that draw random numbers use one global generator, so their tests seed it right before the call
 * and compare RandomState() afterwards to prove how many draws were made. Tests that read
 * GameState or look at message boxes run on the CoreTest fixture, the others are plain tests.
 */
#include "core/Procedures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/CoreTest.h"
#include "core/GameState.h"
#include "core/Random.h"

namespace {

using core_test::CoreTest;

// Halves go to the even side, so 2.5 gives 2 but 3.5 gives 4; other values go to the nearest
// integer, -2.51 to -3. A value too large for 64 bits stops at the maximum instead of overflowing.
TEST(Nearest, HalvesGoToTheEvenNeighbour) {
  struct Case {
    long double x;
    std::int64_t expected;
  };
  const Case cases[] = {
      {0.5L, 0},   {1.5L, 2},   {2.5L, 2},    {3.5L, 4},   {-0.5L, 0}, {-1.5L, -2},
      {-2.5L, -2}, {2.49L, 2},  {2.51L, 3},   {-2.51L, -3}, {7.0L, 7},  {0.0L, 0},
      {1e30L, std::numeric_limits<std::int64_t>::max()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    EXPECT_EQ(nearest(c.x), c.expected);
  }
  // A NaN has no nearest integer, and converting it directly would be undefined behaviour; the
  // function yields 0.
  EXPECT_EQ(nearest(std::numeric_limits<long double>::quiet_NaN()), 0);
}

// The fraction is cut off on both sides of zero: -12.99 gives -12, where rounding down would give
// -13.
TEST(Trunc, GoesTowardZero) {
  EXPECT_EQ(Trunc(12.99L), 12);
  EXPECT_EQ(Trunc(-12.99L), -12);
  EXPECT_EQ(Trunc(0.9L), 0);
}

// Hours from 24 on are shown less 24. The two leading spaces depend on the hour as counted, not as
// shown: hour 9 is padded, while hour 33 also shows a 9 but is not.
TEST(ClockText, ShowsTheHourAsTheClockCountsIt) {
  struct Case {
    std::uint16_t hour, minute;
    const char* text;
  };
  const Case cases[] = {
      {9, 5, "  9 : 05"},  {8, 0, "  8 : 00"},  {10, 0, "10 : 00"}, {23, 59, "23 : 59"},
      {24, 0, "0 : 00"},   {25, 30, "1 : 30"},  {30, 7, "6 : 07"},  {33, 0, "9 : 00"},
      {34, 0, "10 : 00"},
      // Before 8 the hour is shown as it is, never as a negative number.
      {0, 0, "0 : 00"},    {7, 45, "7 : 45"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    EXPECT_EQ(ClockText(c.hour, c.minute), c.text);
  }
}

TEST(ReplaceToken, ReplacesEveryOccurrence) {
  struct Case {
    const char* token;
    const char* replacement;
    const char* text;
    const char* result;
  };
  const Case cases[] = {
      {"＠", "本田", "＠さん、こんにちは", "本田さん、こんにちは"},
      {"％", "3", "％個と％個", "3個と3個"},
      {"※", "", "※※あ", "あ"},
      {"＠", "x", "なにもない", "なにもない"},
      // A replacement holding its own token is inserted once per occurrence, not for ever.
      {"＠", "＠＠", "a＠b＠", "a＠＠b＠＠"},
      {"＠", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    ReplaceToken(c.token, c.replacement, text);
    EXPECT_EQ(text, c.result);
  }
  // An empty token would match at every position, so a plain search loop might not end; the text
  // must come back unchanged.
  std::string text = "abc";
  ReplaceToken("", "x", text);
  EXPECT_EQ(text, "abc");
}

// CR LF stands between lines and not after the last. The first empty line ends the text, so "c"
// behind it is dropped, and an empty first line gives an empty text.
TEST(JoinLines, StopsAtTheFirstEmptyLine) {
  struct Case {
    std::vector<std::string> lines;
    const char* text;
  };
  const Case cases[] = {
      {{"a", "b", "", "c"}, "a\r\nb"},
      {{"a", "b", "c"}, "a\r\nb\r\nc"},
      {{"a"}, "a"},
      {{"", "b"}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JoinLines(c.lines), c.text);
  }
}

// The time is one number, hour * 100 + minute, so a plain sum would be wrong: for 2350 + 20 the
// minutes make 70, which is one hour and 10, giving 2410. The hour counts on past 24 as the game
// clock does.
TEST(AddMinutes, CarriesIntoTheHourWithoutWrapping) {
  struct Case {
    std::int32_t hhmm, minutes, result;
  };
  const Case cases[] = {
      {2350, 20, 2410}, {930, 90, 1100}, {1200, 0, 1200}, {845, 15, 900},
      {1059, 1, 1100},  {1000, 125, 1205}, {0, 59, 59},   {2359, 61, 2500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hhmm) + " + " + std::to_string(c.minutes));
    EXPECT_EQ(AddMinutes(c.hhmm, c.minutes), c.result);
  }
}

// Weekday 0 is Sunday. From hour 24 the weekday has already moved on while the hour still counts
// for the evening before, so weekday 1 at 24 is Sunday night and no weekday, and weekday 6 at 24
// is Friday night and still one.
TEST(Weekday, HoursPastMidnightBelongToTheDayBefore) {
  struct Case {
    std::uint8_t weekday;
    std::uint16_t hour;
    bool weekdayNow;
  };
  const Case cases[] = {
      {0, 10, false}, {0, 25, false},  // Sunday; the night after Saturday
      {1, 10, true},  {1, 23, true},  {1, 24, false}, {1, 25, false},  // the night after Sunday
      {2, 10, true},  {2, 25, true},  {3, 0, true},   {4, 30, true},  {5, 10, true}, {5, 25, true},
      {6, 10, false}, {6, 23, false}, {6, 24, true},  {6, 25, true},  // the night after Friday
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.weekday) + " at " + std::to_string(c.hour));
    EXPECT_EQ(IsWeekdayAt(c.weekday, c.hour), c.weekdayNow);
  }
}

// From hour 24 the day asked for is compared with the weekday before, and that step back wraps:
// weekday 0 at 24 counts as day 6.
TEST(Weekday, IsDayCountsTheNightAsTheDayBefore) {
  struct Case {
    std::uint8_t d, weekday;
    std::uint16_t hour;
    bool result;
  };
  const Case cases[] = {
      {6, 6, 10, true},  {6, 6, 23, true},  {6, 6, 24, false}, {6, 0, 24, true}, {6, 0, 23, false},
      {0, 0, 10, true},  {0, 1, 25, true},  {0, 1, 10, false}, {0, 6, 25, false},
      {3, 3, 12, true},  {3, 4, 24, true},  {3, 4, 23, false}, {3, 2, 26, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + ": " + std::to_string(c.weekday) + " at " + std::to_string(c.hour));
    EXPECT_EQ(IsDayAt(c.d, c.weekday, c.hour), c.result);
  }
}

using WeekdayNow = CoreTest;

TEST_F(WeekdayNow, ReadsTheGameClock) {
  GameState.Weekday = 6;
  GameState.Hour = 25;
  EXPECT_TRUE(IsWeekdayNow());
  EXPECT_FALSE(IsDayNow(6));
  EXPECT_TRUE(IsDayNow(5));
  // The hour is still 25, so weekday 1 counts as Sunday here; it becomes Monday only once the hour
  // is set to 9 below.
  GameState.Weekday = 1;
  EXPECT_FALSE(IsWeekdayNow());
  EXPECT_TRUE(IsDayNow(0));
  GameState.Hour = 9;
  EXPECT_TRUE(IsWeekdayNow());
  EXPECT_TRUE(IsDayNow(1));
}

// The result is a * p / 100, stored as a float and then rounded half to even: 5 at 50% is 2.5 and
// gives 2, 7 at 50% is 3.5 and gives 4. Computing in double or integers would change some of the
// rows below.
TEST(PercentOf, RoundsTheSinglePrecisionProductHalfToEven) {
  struct Case {
    std::int32_t a;
    std::uint8_t p;
    std::int32_t result;
  };
  const Case cases[] = {
      {5, 50, 2},    {7, 50, 4},   {-5, 50, -2}, {-7, 50, -4}, {0, 50, 0}, {100, 0, 0},
      {200, 255, 510}, {1000, 33, 330},
      // 2007.5 only once the product is stored in single precision (in double it is 2007.4999...).
      {803, 250, 2008},
      // 28.500000000000000002 in extended precision; 28.5 in single, which rounds to even.
      {15, 190, 28},
      // a itself is held in single precision: 2^24 + 1 becomes 2^24.
      {16777217, 100, 16777216},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " x " + std::to_string(c.p) + "%");
    EXPECT_EQ(PercentOf(c.a, c.p), c.result);
  }
}

// The share is computed as 100 / (b / a) with the inner quotient held as a float, not as 100 * a /
// b. That decides ties: 3 of 8 would be 37.5 and round to 38, but comes out just below and gives
// 37.
TEST(RatioPercent, HoldsTheQuotientInSinglePrecision) {
  struct Case {
    std::int32_t a, b, result;
  };
  const Case cases[] = {
      {50, 100, 50}, {100, 50, 200}, {1, 3, 33}, {-1, 4, -25},
      {1, 8, 12},    // 12.5 to even
      // 8 / 3 in single precision is 2.6666667, so 100 / it is 37.4999989, not 37.5.
      {3, 8, 37},
      {9, 200, 5},   // 4.5000002 in the same way
      // Nothing of nothing, and a share of 0, are 0 instead of a division by zero.
      {0, 5, 0},     {5, 0, 0},     {0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " of " + std::to_string(c.b));
    EXPECT_EQ(RatioPercent(c.a, c.b), c.result);
  }
}

// The first seed from which Random(n) draws `wanted`.
std::uint32_t SeedDrawing(std::int32_t n, std::int32_t wanted) {
  // Ends only if `wanted` lies in 0 to n - 1. The search leaves the generator one step past the
  // seed it returns, so the caller has to seed again before the draw it wants to control.
  for (std::uint32_t seed = 0;; ++seed) {
    SeedRandom(seed);
    if (Random(n) == wanted) return seed;
  }
}

using VaryPercentTest = CoreTest;

TEST_F(VaryPercentTest, AddsTheDrawnPercentageRounded) {
  struct Case {
    std::int32_t a, p, draw, result;
  };
  const Case cases[] = {
      {250, 10, 20, 275},  // k = +10
      {250, 10, 0, 225},   // k = -10
      {250, 10, 10, 250},  // k = 0
      {250, 10, 15, 262},  // k = +5: 12.5 rounds to even
      {250, 10, 5, 238},   // k = -5: -12.5 rounds to even
      {7, 0, 0, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " by " + std::to_string(c.p) + "%, draw " + std::to_string(c.draw));
    // Random(2p + 1) yields 0 to 2p, and k is that draw less p. For p = 10 a draw of 15 gives k =
    // 5; 5% of 250 is 12.5, rounded to 12, hence 262.
    SeedRandom(SeedDrawing(2 * c.p + 1, c.draw));
    EXPECT_EQ(VaryPercent(c.a, c.p), c.result);
  }
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(VaryPercentTest, ANegativePercentageComplainsAndGoesOn) {
  SeedRandom(5);
  // Random(2p + 1) has nothing to draw from and yields 0, so k = -p = 10.
  EXPECT_EQ(VaryPercent(250, -10), 275);
  // The box is a complaint only: the call still returns a varied value.
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"％指定エラー"});
  EXPECT_EQ(RandomState(), 5u * 1664525u + 1013904223u);  // one draw all the same
}

// order[place] receives an index into values; direction 0 puts the largest first, 1 the smallest.
// Ties keep the lower index first both ways, so one direction is not the other reversed: 5, 9, 9,
// 1 gives 1, 2, 0, 3 and then 3, 0, 1, 2.
TEST(RankOrder, EqualValuesKeepTheLowerIndexFirst) {
  struct Case {
    std::vector<std::int32_t> values;
    std::uint8_t direction, count;
    std::vector<std::int32_t> order;
  };
  const Case cases[] = {
      {{5, 9, 9, 1}, 0, 4, {1, 2, 0, 3}},
      {{5, 9, 9, 1}, 1, 4, {3, 0, 1, 2}},
      {{4, 4, 4}, 0, 3, {0, 1, 2}},
      {{4, 4, 4}, 1, 3, {0, 1, 2}},
      {{1, 7, 3, 7, 1}, 0, 5, {1, 3, 2, 0, 4}},
      {{1, 7, 3, 7, 1}, 1, 5, {0, 4, 2, 1, 3}},
      {{-3, 0, -8}, 0, 3, {1, 0, 2}},
      // Only the first `count` values take part.
      {{1, 2, 3, 99}, 0, 3, {2, 1, 0}},
      {{6}, 0, 1, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.values) + " direction " + std::to_string(c.direction));
    const std::vector<std::int32_t> before = c.values;
    // Has room for `count` places only, even where more values are given; a -1 left over would
    // show a place not filled.
    std::vector<std::int32_t> order(c.count, -1);
    RankOrder(c.values, order, c.direction, c.count);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(c.values, before);
  }
}

TEST(RankOrder, AscIsSmallestFirst) {
  const std::vector<std::int32_t> values{5, 9, 9, 1};
  std::vector<std::int32_t> order(4);
  RankOrderAsc(values, order, 4);
  EXPECT_EQ(order, (std::vector<std::int32_t>{3, 0, 1, 2}));
}

// Each step takes the largest untaken key. The highest untaken index holds the lead until a
// strictly larger key turns up from the low end, so it wins a tie it is part of; otherwise the
// lowest tied index wins. In 5, 7, 3, 7 index 3 comes before 1, but in 5, 7, 7, 3 index 1 comes
// before 2.
TEST(FillByKeys, TakesTheLargestKeyWithItsTieBreak) {
  struct Case {
    std::vector<std::int32_t> keys;
    bool backwards;
    std::vector<std::int16_t> order;
  };
  const Case cases[] = {
      {{5, 7, 7, 3}, false, {1, 2, 0, 3}},        // tie: the lowest index
      {{5, 7, 3, 7}, false, {3, 1, 0, 2}},        // tie held by the highest untaken index
      {{7, 7, 7}, false, {2, 1, 0}},
      {{7, 1, 7, 7}, false, {3, 2, 0, 1}},
      {{7, 7, 1, 7, 7, 2}, false, {0, 1, 3, 4, 5, 2}},
      {{5, 7, 7, 3}, true, {3, 0, 2, 1}},         // filled from the last place
      {{10, 30, 20}, true, {0, 2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys) + (c.backwards ? " backwards" : " forwards"));
    std::vector<std::int16_t> order(c.keys.size(), -1);
    FillByKeys(c.keys, c.backwards, order);
    EXPECT_EQ(order, c.order);
  }
}

TEST(RandomOrder, DrawsAKeyPerIndexThenTheDirection) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 77u}) {
    SCOPED_TRACE(seed);
    const int n = 12;
    SeedRandom(seed);
    std::vector<std::int32_t> keys;
    for (int i = 0; i < n; ++i) keys.push_back(Random(1000000));
    // Must be drawn after the keys: the sequence is fixed, so swapping the two would change every
    // order a seed produces.
    bool backwards = Random(2) == 1;
    std::uint32_t after = RandomState();
    std::vector<std::int16_t> expected(n);
    FillByKeys(keys, backwards, expected);

    SeedRandom(seed);
    std::vector<std::int16_t> order(n, -1);
    RandomOrder(n, order);
    EXPECT_EQ(order, expected);
    // Equal states mean equally many draws, here 12 keys and one direction; an extra draw would
    // shift all later random events.
    EXPECT_EQ(RandomState(), after);
    std::vector<std::int16_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
  }
}

TEST(RandomOrder, BothDirectionsOccur) {
  // With distinct keys forwards gives the largest key first, backwards the largest key last.
  int firstLargest = 0, lastLargest = 0;
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    SeedRandom(seed);
    std::int32_t k0 = Random(1000000), k1 = Random(1000000);
    // k0 is drawn before k1, as declarators are evaluated from left to right, so they belong to
    // indices 0 and 1.
    std::int16_t big = k0 > k1 ? 0 : 1;
    SeedRandom(seed);
    std::int16_t order[2] = {-1, -1};
    RandomOrder(2, order);
    if (order[0] == big) ++firstLargest;
    if (order[1] == big) ++lastLargest;
  }
  EXPECT_GT(firstLargest, 5);
  EXPECT_GT(lastLargest, 5);
  // With two places the largest key is either first or last, so each seed counts exactly once.
  EXPECT_EQ(firstLargest + lastLargest, 40);
}

}  // namespace
