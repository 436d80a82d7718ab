// The program's one random source (1..n, a fixed linear congruential rule so a
// seeded run is reproducible), and Min/Max.
#pragma once

#include <cstdint>

namespace mero {

// seed := seed * 129 + 907567849 (mod 2^32); (seed >> 16) mod n + 1. 0 for n < 1.
int Random(int n);
// e.g. from --seed N; call it after InitErrorReporting, which seeds from the clock.
void SetRandomSeed(std::uint32_t seed);
std::uint32_t RandomSeed();
void SeedRandomFromClock();

inline int Min(int a, int b) { return a < b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }

}  // namespace mero
