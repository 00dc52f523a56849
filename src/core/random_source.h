// The program's one random source for generated formulas and picks: a small generator of our own
// (splitmix64) and an unbiased mapping onto integer ranges, so a seed gives the same numbers on
// every platform and library. It is seeded once per run from the clock at its first use; tests
// fix the seed. Nothing reseeds it per draw, so formulas made one after another differ.
#pragma once

#include <cstddef>
#include <cstdint>

// Restarts the sequence from seed (tests, and nothing else, call it).
void seed_random_source(uint64_t seed);
// The next 64 random bits.
uint64_t random_bits();
// A whole number in low..high, every value equally likely; low when high < low.
int32_t random_between(int32_t low, int32_t high);
// count such numbers into out, the same as count calls of random_between in a row.
void random_fill(int32_t low, int32_t high, int32_t* out, size_t count);
