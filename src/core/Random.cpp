/*
 * A single state word feeds each draw; putting back a value taken from RandomState makes the same
 * sequence continue from that point.
 */
#include "core/Random.h"

#include <chrono>

namespace {

constexpr std::uint32_t kMultiplier = 1664525u;
constexpr std::uint32_t kIncrement = 1013904223u;

std::uint32_t state = 0;

}  // namespace

void SeedRandom(std::uint32_t seed) { state = seed; }

void SeedRandomFromClock() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  state = static_cast<std::uint32_t>(ns) ^ static_cast<std::uint32_t>(ns >> 32);
}

std::uint32_t RandomState() { return state; }

std::int32_t Random(std::int32_t n) {
  state = state * kMultiplier + kIncrement;
  if (n <= 0) return 0;
  // The state acts as a fraction of 2^32: state 0x80000000 with n = 6 gives 3.
  return static_cast<std::int32_t>((static_cast<std::uint64_t>(state) * static_cast<std::uint32_t>(n)) >> 32);
}
