// The percentages of the score summary: truncated towards zero, never rounded.
#include <gtest/gtest.h>

#include "engine/score_summary.h"

namespace mero {
namespace {

TEST(ScorePercent, TruncatesTowardsZero) {
  const struct {
    int part, whole, percent;
  } cases[] = {{3, 4, 75}, {2, 3, 66}, {1, 3, 33}, {0, 5, 0}, {5, 5, 100}, {7, 0, 0}, {1, 7, 14}};
  for (const auto& c : cases) {
    EXPECT_EQ(TruncatedPercent(c.part, c.whole), c.percent) << c.part << "/" << c.whole;
  }
}

}  // namespace
}  // namespace mero
