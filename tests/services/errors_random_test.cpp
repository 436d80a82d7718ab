// The random source: the exact sequence of a seed, its range, and Min/Max.
#include "services/random.h"

#include <gtest/gtest.h>

#include <set>

namespace mero {
namespace {

TEST(Random, ASeedGivesItsFixedSequence) {
  struct Case {
    std::uint32_t seed;
    int n;
    std::vector<int> values;
  } cases[] = {
      {0, 50, {49, 19, 40, 48, 29, 20, 13, 26}},
      {12345, 6, {1, 5, 4, 2, 3}},
  };
  for (const Case& c : cases) {
    SetRandomSeed(c.seed);
    std::vector<int> got;
    for (std::size_t i = 0; i < c.values.size(); ++i) got.push_back(Random(c.n));
    EXPECT_EQ(got, c.values) << "seed " << c.seed;
  }
  EXPECT_EQ(RandomSeed(), 1905670726u);
}

TEST(Random, StaysWithinOneToN) {
  SeedRandomFromClock();
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int r = Random(50);
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 50);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 50u);
  EXPECT_EQ(Random(1), 1);
  EXPECT_EQ(Random(0), 0);  // no range: no division by zero
  EXPECT_EQ(Random(-3), 0);
}

TEST(MinMax, OfIntegers) {
  EXPECT_EQ(Min(3, -2), -2);
  EXPECT_EQ(Max(3, -2), 3);
  EXPECT_EQ(Min(7, 7), 7);
}

}  // namespace
}  // namespace mero
