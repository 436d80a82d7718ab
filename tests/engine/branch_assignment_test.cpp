// Branch assignment of a question's responses: .NEXTQUESTION, .REPEAT,
// .SUBQUESTION, progressive lists, sub-questions by name, active sets and
// the default next label.
#include <gtest/gtest.h>

#include "engine/question_context.h"
#include "engine/question_harness.h"

namespace mero::question_test {
namespace {

struct BranchCase {
  const char* name;
  const char* tags;  // appended to ":Q1\nText.\n"
  const char* responses;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name when a
// test fails, instead of the bytes of the three pointers.
void PrintTo(const BranchCase& c, std::ostream* os) { *os << c.name; }

// The response lines of the dump only.
std::string ResponseLines(const std::string& dump) {
  std::string out;
  std::size_t start = 0;
  while (start < dump.size()) {
    const std::size_t end = dump.find('\n', start);
    const std::string line = dump.substr(start, end - start);
    // A line of the dump counts as a response line when it starts with a digit from 1 to 9. The
    // newline that substr cut off is put back so that the result can equal the table's text.
    if (!line.empty() && line[0] >= '1' && line[0] <= '9') out += line + "\n";
    start = end + 1;
  }
  return out;
}

class BranchAssignmentTest : public ::testing::TestWithParam<BranchCase> {};

TEST_P(BranchAssignmentTest, AssignsBranches) {
  const BranchCase& c = GetParam();
  QuestionHarness h;
  // The tags go between :Q1 and :Q2, so :Q2 is there as the default next label that the rows
  // without a branch of their own expect.
  h.Open(std::string(":Q1\nText.\n") + c.tags + ":Q2\nNext.\n");
  EXPECT_EQ(ResponseLines(h.Parse(":Q1")), c.responses);
}

// An expected line reads number, response, points, tag, "->", next label and, after "/", the
// sub-question. A single .NQ entry serves all responses, while a list goes by position: "Q5|Q6|7"
// gives A, B and C :Q5, :Q6 and :Q7, and D, past the end, gets :Q2. An empty .SQ entry leaves the
// response to the lookup by name, so "SIDE|" gives B :Q1-B. That lookup takes :Q1-B-1 for B, but
// neither :Q1-C-2 for C nor :Q1-AB for B.
const BranchCase kBranches[] = {
    {"DefaultNextLabel", ":Q1.Y!\n:Q1.N\n", "1 Y 10 :Q1.Y! -> :Q2\n2 N 0 :Q1.N -> :Q2\n"},
    {"OneNextQuestionForAll", ":Q1.Y!\n:Q1.N\n:Q1.NQ\nq5\n",
     "1 Y 10 :Q1.Y! -> :Q5\n2 N 0 :Q1.N -> :Q5\n"},
    {"NextQuestionPerResponse", ":Q1.A\n:Q1.B\n:Q1.C\n:Q1.D\n:Q1.NEXTQUESTION\nQ5|Q6|7\n",
     "1 A 0 :Q1.A -> :Q5\n2 B 0 :Q1.B -> :Q6\n3 C 0 :Q1.C -> :Q7\n4 D 0 :Q1.D -> :Q2\n"},
    {"RepeatLoopsBack", ":Q1.Y!\n:Q1.N\n:Q1.REPEAT\nn\n",
     "1 Y 10 :Q1.Y! -> :Q2\n2 N 0 :Q1.N -> :Q1\n"},
    {"LoopWrittenAsNextQuestion", ":Q1.Y!\n:Q1.N\n:Q1.NQ\nQ4|LOOP\n",
     "1 Y 10 :Q1.Y! -> :Q4\n2 N 0 :Q1.N -> :Q1\n"},
    {"ProgressiveLoopsZeroPointResponses", ":Q1.Y!\n:Q1.N\n:Q1.PROGRESSIVERESPONSE\n :P1|:P2\n",
     "1 Y 10 :Q1.Y! -> :Q2\n2 N 0 :Q1.N -> :Q1\n"},
    {"ProgressiveIgnoredWithNextQuestionList",
     ":Q1.Y!\n:Q1.N\n:Q1.PROGRESSIVERESPONSE\n :P1\n:Q1.NQ\nQ4|Q5\n",
     "1 Y 10 :Q1.Y! -> :Q4\n2 N 0 :Q1.N -> :Q5\n"},
    {"SubQuestionForAll", ":Q1.Y!\n:Q1.N\n:Q1.SQ\nEXTRA\n",
     "1 Y 10 :Q1.Y! -> :Q2 / :EXTRA\n2 N 0 :Q1.N -> :Q2 / :EXTRA\n"},
    {"SubQuestionPerResponse", ":Q1.Y!\n:Q1.N\n:Q1.SUBQUESTION\n|3\n",
     "1 Y 10 :Q1.Y! -> :Q2\n2 N 0 :Q1.N -> :Q2 / :Q3\n"},
    {"SubQuestionsByName", ":Q1.A\n:Q1.B\n:Q1.C\n:Q1-A\n:Q1-B-1\n:Q1-C-2\n:Q1-AB\n",
     "1 A 0 :Q1.A -> :Q2 / :Q1-A\n2 B 0 :Q1.B -> :Q2 / :Q1-B-1\n3 C 0 :Q1.C -> :Q2\n"},
    {"SubQuestionLineWinsOverName", ":Q1.A\n:Q1.B\n:Q1.SQ\nSIDE|\n:Q1-A\n:Q1-B\n",
     "1 A 0 :Q1.A -> :Q2 / :SIDE\n2 B 0 :Q1.B -> :Q2 / :Q1-B\n"},
    {"NoneStaysUntilResolved", ":Q1.Y\n:Q1.NQ\nNONE\n", "1 Y 0 :Q1.Y -> :NONE\n"},
    {"SetExpressionIsKept", ":Q1.Y\n:Q1.NQ\nS[Q4,Q5],Q9\n", "1 Y 0 :Q1.Y -> :S[Q4,Q5],Q9\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, BranchAssignmentTest, ::testing::ValuesIn(kBranches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BranchAssignment, ActiveSetSendsFallThroughToQset) {
  QuestionHarness h;
  h.Open(":Q1\nText.\n:Q1.Y!\n:Q1.N\n:Q1.REPEAT\nN\n");
  // A non-empty exit label makes the set active, and it has to be in place before Parse assigns
  // the branches. Y, without a branch of its own, then goes to :QSET, while N keeps its loop to
  // :Q1.
  CurrentQuestion().questionSet.exitLabel = "Q9";
  EXPECT_EQ(ResponseLines(h.Parse(":Q1")), "1 Y 10 :Q1.Y! -> :QSET\n2 N 0 :Q1.N -> :Q1\n");
}

TEST(BranchAssignment, EmptyLimitLabelGetsDefault) {
  QuestionHarness h;
  // :Q1 gives only the number of tries, so its limit label becomes the default :Q2. :Q3 names Q7
  // on the second line, which is kept as written, without a colon.
  h.Open(":Q1\nText.\n:Q1.LIMITTRIES\n2\n:Q1.Y\n:Q2\n:Q3\n:Q3.LIMITTRIES\n3\nQ7\n");
  h.Parse(":Q1");
  EXPECT_EQ(CurrentQuestion().limitLabel, ":Q2");
  h.Parse(":Q3");
  EXPECT_EQ(CurrentQuestion().limitLabel, "Q7");
}

}  // namespace
}  // namespace mero::question_test
