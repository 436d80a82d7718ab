// Question sets: set expressions, the order their questions are handed out
// in, the exit label and count, reproducibility with a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/normalise_label.h"
#include "engine/question_context.h"
#include "engine/question_harness.h"
#include "engine/question_set.h"
#include "services/random.h"

namespace mero::question_test {
namespace {

// The branch that reads the expression, then `more` branches to ":QSET".
std::vector<std::string> HandOut(const std::string& expression, int more) {
  std::vector<std::string> labels{ResolveBranch(expression)};
  for (int i = 0; i < more; ++i) labels.push_back(ResolveBranch(":QSET"));
  return labels;
}

struct SetCase {
  const char* expression;
  std::vector<std::string> labels;
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.expression; }

class ListedSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(ListedSetTest, HandsOutInOrder) {
  QuestionHarness h;
  CurrentQuestion().currentLabel = ":Q20";
  const SetCase& c = GetParam();
  EXPECT_EQ(HandOut(c.expression, static_cast<int>(c.labels.size()) - 1), c.labels) << c.expression;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListedSetTest,
    ::testing::Values(
        SetCase{":S[Q1,Q3,Q7],Q9,2", {":Q1", ":Q3", ":Q9", ":QSET"}},  // the count is the questions asked
        SetCase{":S[Q1...Q3],Q9", {":Q1", ":Q2", ":Q3", ":Q9", ":QSET"}},
        SetCase{":S[Q5...Q1],Q9", {":Q9"}},                 // an empty run goes straight to the exit
        SetCase{":S[Q1...Q3],Q9,0", {":Q9"}},
        SetCase{":S[Q1,Q2],Q9,5", {":Q1", ":Q2", "", ""}},   // more questions asked than listed
        SetCase{":S[Q1...Q5]", {":QSET", ":QSET"}},         // no exit label: the set is not active
        SetCase{":S[A1...A2,7],B9", {":A1", ":A2", ":Q7", ":B9"}},
        SetCase{":S[[Q4],Q9", {":Q4", ":Q9"}}));

TEST(RandomSet, AsksEveryQuestionOnceThenExits) {
  QuestionHarness h;
  SetRandomSeed(99);
  std::vector<std::string> labels = HandOut(":R[Q1...Q5],Q9", 5);
  EXPECT_EQ(labels.back(), ":Q9");
  labels.pop_back();
  std::vector<std::string> sorted = labels;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{":Q1", ":Q2", ":Q3", ":Q4", ":Q5"}));

  SetRandomSeed(99);
  std::vector<std::string> again = HandOut(":R[Q1...Q5],Q9", 4);
  EXPECT_EQ(again, labels) << "the same seed gives the same order";
}

TEST(RandomSet, CountOfOneAsksOneQuestion) {
  QuestionHarness h;
  const std::vector<std::string> labels = HandOut(":R[Q1...Q3],Q9,1", 1);
  EXPECT_TRUE(labels[0] == ":Q1" || labels[0] == ":Q2" || labels[0] == ":Q3") << labels[0];
  EXPECT_EQ(labels[1], ":Q9");
}

TEST(RandomSet, HugeRangeStaysAShortString) {
  QuestionHarness h;
  ResolveBranch(":S[Q1...Q30000],Q9");
  EXPECT_LE(CurrentQuestion().questionSet.remaining.size(), 255u);
  EXPECT_TRUE(CurrentQuestion().questionSet.Active());
}

}  // namespace
}  // namespace mero::question_test
