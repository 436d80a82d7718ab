// The one random source of the program: a linear congruential rule over a
// 32-bit seed, seeded from the clock unless a seed is set.
#include "services/random.h"

#include <chrono>

namespace mero {
namespace {

std::uint32_t ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  return static_cast<std::uint32_t>(us ^ (us >> 32));
}

std::uint32_t gSeed = ClockSeed();

}  // namespace

int Random(int n) {
  if (n < 1) return 0;
  gSeed = gSeed * 129u + 907567849u;
  return static_cast<int>((gSeed >> 16) % static_cast<std::uint32_t>(n)) + 1;
}

void SetRandomSeed(std::uint32_t seed) { gSeed = seed; }
std::uint32_t RandomSeed() { return gSeed; }
void SeedRandomFromClock() { gSeed = ClockSeed(); }

}  // namespace mero
