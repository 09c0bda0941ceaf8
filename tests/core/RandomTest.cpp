/*
 * Checks the random generator against its formula, its range and its behaviour on bad arguments.
 * The state is global, so every test seeds it first.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::int32_t> Draws(std::uint32_t seed, std::int32_t n, int count) {
  SeedRandom(seed);
  std::vector<std::int32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(Random(n));
  return out;
}

}  // namespace

TEST(Random, FollowsTheDocumentedGenerator) {
  // state := state * 1664525 + 1013904223, draw := (state * n) >> 32.
  SeedRandom(0);
  EXPECT_EQ(Random(100), static_cast<std::int32_t>((1013904223ull * 100) >> 32));  // 23
  EXPECT_EQ(RandomState(), 1013904223u);
  // Unsigned 32-bit arithmetic wraps here just as the state does; the product with n below needs
  // 64 bits.
  std::uint32_t next = 1013904223u * 1664525u + 1013904223u;
  EXPECT_EQ(Random(1000000), static_cast<std::int32_t>((static_cast<std::uint64_t>(next) * 1000000) >> 32));
  EXPECT_EQ(RandomState(), next);
}

TEST(Random, ASeedReplaysTheSameDraws) {
  EXPECT_EQ(Draws(12345, 1000, 50), Draws(12345, 1000, 50));
  EXPECT_NE(Draws(12345, 1000, 50), Draws(12346, 1000, 50));
}

TEST(Random, StaysInsideItsRange) {
  for (std::int32_t n : {1, 2, 3, 7, 10, 1000000, 2147483647}) {
    SCOPED_TRACE(n);
    SeedRandom(static_cast<std::uint32_t>(n));
    for (int i = 0; i < 2000; ++i) {
      std::int32_t r = Random(n);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, n);
    }
  }
}

TEST(Random, NothingToDrawFromYieldsZeroButStillSteps) {
  // The last value is the smallest 32-bit integer, written as a difference because its positive
  // counterpart does not fit an int.
  for (std::int32_t n : {0, -1, -2147483647 - 1}) {
    SCOPED_TRACE(n);
    SeedRandom(99);
    EXPECT_EQ(Random(n), 0);
    EXPECT_EQ(RandomState(), 99u * 1664525u + 1013904223u);
  }
}

TEST(Random, SmallRangesUseTheHighBits) {
  // The low bit of this generator alternates; a draw taken from it would too.
  SeedRandom(7);
  // Counting ones is not enough: strictly alternating draws would also give 5000. They would
  // change 9999 times, though, where fair draws change about 5000 times.
  int ones = 0, changes = 0, last = -1;
  for (int i = 0; i < 10000; ++i) {
    int r = Random(2);
    ones += r;
    if (last >= 0 && r != last) ++changes;
    last = r;
  }
  EXPECT_GT(ones, 4800);
  EXPECT_LT(ones, 5200);
  EXPECT_GT(changes, 4700);
  EXPECT_LT(changes, 5300);
}
