// The program's one random generator. Every random number of the game comes from here, so
// that a seed replays a game: the office hub seeds it once at start-up, tests seed it
// themselves, and each operation draws its numbers in a fixed order.
//
// The generator is the 32-bit linear congruential generator
//     state := state * 1664525 + 1013904223   (mod 2^32)
// and a draw Random(n) steps the state once and yields (state * n) >> 32, the high word of
// the 64-bit product, which lies in 0 .. n - 1. Every call steps the state, also for n <= 0,
// which yields 0.
#pragma once

#include <cstdint>

// Sets the generator's state.
void SeedRandom(std::uint32_t seed);
// Seeds from the system clock (the game's start-up).
void SeedRandomFromClock();
// The current state, to be handed back to SeedRandom.
std::uint32_t RandomState();

// A whole number 0 .. n - 1 (0 for n <= 0).
std::int32_t Random(std::int32_t n);
