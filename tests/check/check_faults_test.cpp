// The checker reports every fault the engine's question parse and branch
// rules raise at run time, with the engine's own message, at the line of
// the label text that holds it; a fault no run can reach is not an error.
#include "check_fixture.h"

namespace mero::testing {
namespace {

std::string Tags(int from, int to) {
  std::string out;
  for (int n = from; n <= to; ++n) out += ":Q1." + std::to_string(n) + "\n";
  return out;
}

TEST_F(CheckTest, EngineFaultsAreErrorsAtTheirLines) {
  const TLineCase cases[] = {
      {"number range", ":Q1\nHow many?\n:Q1.NUMCHOICES\n5|3\n:Q1.NQ\nGOODBYE\n", 8,
       "Error with label `:Q1.NUMCHOICES'  The NumChoices is not in the correct format  5|3"},
      {"extra response tag", ":Q1\nPick\n:Q1.Y\n:Q1.AB\n:Q1.NQ\nGOODBYE\n", 8,
       "Error with label `:Q1.AB'  The following extra response tags were found  AB"},
      {".CHOICES line without :=", ":Q1\nType\n:Q1.CHOICES\nA:=X\nB = Y\n:Q1.A\n:Q1.B\n:Q1.NQ\nGOODBYE\n", 9,
       "Error with label `:Q1.CHOICES'  Free response expression is in unknown format.  B = Y"},
      {".CHOICES line naming no tag", ":Q1\nType\n:Q1.CHOICES\nA:=X\nC:=Y\n:Q1.A\n:Q1.NQ\nGOODBYE\n", 9,
       "Error with label `:Q1.CHOICES'  There is no response tag for the following  C:=Y"},
      {"21 responses", ":Q1\nN\n:Q1.NC\n1|30\n" + Tags(1, 21) + ":Q1.NQ\nGOODBYE\n", 29,
       "Error with label `:Q1.21'  You have exceeded the maximum number of response tags allowed for questions."},
      {"a line of a UTF-8 text", ":Q1\nCaf\xC3\xA9?\n:Q1.CHOICES\nC:=CAF\xC3\x89\nT := T\xC3\x89\n:Q1.C\n:Q1.NQ\nGOODBYE\n", 9,
       "Error with label `:Q1.CHOICES'  There is no response tag for the following  T := T\x90"},
      {"set without ]", ":Q1\nx\n:Q1.NQ\nR[Q2,Q3\n:Q2\ntwo\n:Q3\nthree\n", 8,
       "Error with label `:Q1'  RANDOM is missing ']'  :R[Q2,Q3"},
      {"set range", ":Q1\nx\n:Q1.NQ\nR[Q2...X3],GOODBYE\n", 8,
       "Error with label `:Q1'  The RANDOM label range should be identical  \"Q\" and \"X\" must be identical"},
  };
  ExpectAtLines(cases, "error", true);
}

TEST_F(CheckTest, TwentyResponsesAreNoFault) {
  const std::vector<std::string> found = CheckText(Lesson(":Q1\nN\n:Q1.NC\n1|30\n" + Tags(1, 20) + ":Q1.NQ\nGOODBYE\n"));
  EXPECT_TRUE(found.empty()) << Joined(found);
}

TEST_F(CheckTest, AFaultNoRunReachesIsNoError) {
  const std::vector<std::string> found =
      CheckText(Lesson(":Q1\nx\n:Q1.NQ\nGOODBYE\n:Q7\nHow many?\n:Q7.NUMCHOICES\n5|3\n"));
  EXPECT_EQ(found, std::vector<std::string>{"LESSON.TXT:9: warning: no path from :INTRO reaches :Q7"});
}

}  // namespace
}  // namespace mero::testing
