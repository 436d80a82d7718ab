// The tag-name rule: tag labels to tag names and points.
#include <gtest/gtest.h>

#include "engine/tag_name_rule.h"

namespace mero {
namespace {

struct TagCase {
  const char* tagLabel;
  const char* name;
  int points;
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << c.tagLabel; }

class TagNameRuleTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(TagNameRuleTest, GivesNameAndPoints) {
  const TagCase& c = GetParam();
  const TagNameAndPoints result = TagNameRule(c.tagLabel);
  EXPECT_EQ(result.name, c.name) << c.tagLabel;
  EXPECT_EQ(result.points, c.points) << c.tagLabel;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TagNameRuleTest,
    ::testing::Values(TagCase{":Q1.A!", "A", 10},        // a bare ! is worth 10
                      TagCase{":Q1.B", "B", 0},          // no ! is worth nothing
                      TagCase{":Q1.C!5", "C", 5},
                      TagCase{":Q1.D!X", "D", 0},        // no digits after the !
                      TagCase{":Q1.10!", "10", 10},      // number tags
                      TagCase{":Q1.7!-3", "7", 3},       // the minus sign is ignored
                      TagCase{":Q1.1P!", "1P", 10},      // choose-all picked feedback
                      TagCase{":Q1.E!2!", "E", 2},       // only the first ! splits
                      TagCase{":Q1.", "", 0},            // empty names add no response
                      TagCase{":Q1.!", "", 10},
                      TagCase{":Q1.X.Y!4", "X.Y", 4},    // only the first full stop is dropped
                      TagCase{":Q1.F!70000", "F", 4464}  // 16-bit arithmetic wraps
                      ));

}  // namespace
}  // namespace mero
