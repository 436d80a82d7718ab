// The checker reports every fault the engine's question parse and branch
// rules raise at run time, with the engine's own message, at the line of
// the label text that holds it; a fault no run can reach is not an error.
#include "check_fixture.h"
#include "utf16_text.h"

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
      {"a number range with a sign", ":Q1\nHow many?\n:Q1.NC\n-2|2\n:Q1.NQ\nGOODBYE\n", 8,
       "Error with label `:Q1.NC'  The NumChoices is not in the correct format  -2|2 (a run stops with this when it asks :Q1): line 1 is the lowest and the highest number with a bar "
       "between them, the lowest first (1|5); a run reads this one as 2 to 2, as it reads only the digits of each "
       "side, without a sign or anything else"},
      {"a space after the full stop", ":Q1\nPick\n:Q1. Y!\n:Q1.N\n:Q1.NQ\nGOODBYE\n", 7,
       "Error with label `:Q1. Y!'  The following extra response tags were found   Y (a run stops with this when it "
       "asks :Q1): a space after the full stop belongs to the tag's name, so \" Y!\" is not the response Y; write :Q1.Y! without "
       "the space"},
      {"extra response tag", ":Q1\nPick\n:Q1.Y\n:Q1.AB\n:Q1.NQ\nGOODBYE\n", 8,
       "Error with label `:Q1.AB'  The following extra response tags were found  AB"},
      {".CHOICES line without :=", ":Q1\nType\n:Q1.CHOICES\nA:=X\nB = Y\n:Q1.A\n:Q1.B\n:Q1.NQ\nGOODBYE\n", 9,
       "Error with label `:Q1.CHOICES'  Free response expression is in unknown format.  B = Y"},
      {"an empty .CHOICES line", ":Q1\nType\n:Q1.CHOICES\nA:=X\n\n:Q1.A\n:Q1.NQ\nGOODBYE\n", 9,
       "Error with label `:Q1.CHOICES'  Free response expression is in unknown format."},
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

// A text saved as UTF-16, with its mark or without, is checked as the compile reads it: its findings
// stand at its own lines.
TEST_F(CheckTest, Utf16TextIsCheckedAtItsLines) {
  const std::string body = ":Q1\nCaf\u00e9?\n:Q1.CHOICES\nC:=CAF\u00c9\nT := T\u00c9\n:Q1.C\n:Q1.NQ\nGOODBYE\n";
  for (const bool mark : {true, false}) {
    // as saved: Write would add a CR inside a unit
    dir.Write("LESSON.TXT", Utf16(Lesson(body), true, mark));
    const std::vector<std::string> found = Check("LESSON.TXT");
    EXPECT_TRUE(HasFinding(found, "LESSON.TXT:9: error: Error with label `:Q1.CHOICES'  There is no response tag for "
                                  "the following  T := T\x90")) << mark << Joined(found);
    EXPECT_EQ(found.size(), 1u) << mark << Joined(found);
  }
}

// After the run's own words, a fault of a question block written as a
// beginner would guess says what to write instead.
TEST_F(CheckTest, QuestionFaultsSayWhatToWriteInstead) {
  const TLineCase cases[] = {
      {"points without '!'", ":Q1\nCold?\n:Q1.Y5\n:Q1.N\n:Q1.NQ\nGOODBYE\n", 7,
       "Y5 (a run stops with this when it asks :Q1): the responses of a choice question have one-letter names, and "
       "points follow a '!' (:Q1.Y!5 is Y worth 5 points)"},
      {"a misspelt reserved tag", ":Q1\nCold?\n:Q1.Y!\n:Q1.HINTS\nIce\n:Q1.NQ\nGOODBYE\n", 8,
       "HINTS is no reserved tag, and the responses of a choice question have one-letter names"},
      {"'=' for ':='", ":Q1\nType\n:Q1.CHOICES\nA:=X\nB = Y\n:Q1.A\n:Q1.B\n:Q1.NQ\nGOODBYE\n", 9,
       "each line of .CHOICES is a response name, :=, and an expression (B:=Y)"},
      {"a line naming no tag", ":Q1\nType\n:Q1.CHOICES\nA:=X\nC:=Y\n:Q1.A\n:Q1.NQ\nGOODBYE\n", 9,
       ":Q1 has no tag :Q1.C for this line: add it (:Q1.C! for a right answer)"},
      {"a tag named twice", ":Q1\nType\n:Q1.CHOICES\nA:=X\nA:=Y\n:Q1.A!\n:Q1.NQ\nGOODBYE\n", 9,
       "an earlier line of .CHOICES names :Q1.A! already, and a tag is named by one line only"},
  };
  ExpectAtLines(cases, "error");
}

// Questions :Q<from> to :Q<to>, each asking the next as its sub-question.
std::string SubQuestionChain(int from, int to) {
  std::string out;
  for (int n = from; n <= to; ++n) {
    out += ":Q" + std::to_string(n) + "\nDeeper?\n:Q" + std::to_string(n) + ".Y\n:Q" + std::to_string(n) + ".N\n";
    if (n < to) out += ":Q" + std::to_string(n) + ".SQ\nQ" + std::to_string(n + 1) + "\n";
  }
  return out;
}

TEST_F(CheckTest, SubQuestionsNestedPastTheLimitAreErrors) {
  const std::string stops = "past 64 the run stops with \"Sub-questions are nested too deeply.\"";
  const TLineCase cases[] = {
      // :Q1-N goes on to :Q1 inside the sub-lesson, whose answer N nests :Q1-N again.
      {"a sub-question leading back into itself",
       ":Q1\nWet?\n:Q1.Y!\n:Q1.N\n:Q1-N\nSure?\n:Q1-N.Y\n:Q1-N.N\n:Q1-N.NQ\nQ1\n:Q1.NQ\nGOODBYE\n", 5,
       "the sub-question :Q1-N of :Q1 leads back into itself: each time the student answers the same way the "
       "sub-questions nest one level deeper, and " + stops},
      // :Q1 is the top; :Q2 to :Q65 nest 64 deep, :Q66 would be the 65th.
      {"a chain 65 deep", SubQuestionChain(1, 70) + ":Q1.NQ\nGOODBYE\n", 5 + 6 * 64 + 5,
       "the sub-question :Q66 of :Q65 is nested 65 deep: " + stops},
  };
  ExpectAtLines(cases, "error", true);
}

TEST_F(CheckTest, SubLessonsThatLoopWithoutNestingAreNoFault) {
  // 64 nested levels; a sub-question whose own next labels loop; an option
  // key's sub-lesson that offers the key again.
  const std::string lessons[] = {
      SubQuestionChain(1, 65) + ":Q1.NQ\nGOODBYE\n",
      ":Q1\nWet?\n:Q1.Y!\n:Q1.N\n:Q1-N\nSure?\n:Q1-N.Y\n:Q1-N.N\n:Q1-N.NQ\nRETURN|Q1-N\n:Q1.NQ\nGOODBYE\n",
      ":Q1\nWet?\n:Q1.OPTIONS\n~K~ey|:K1\n:Q1.Y!\n:Q1.N\n:Q1.NQ\nGOODBYE\n:K1\nAgain?\n:K1.OPTIONS\n~K~ey|:K1\n"
      ":K1.Y\n:K1.N\n:K1.NQ\nK1\n",
  };
  for (const std::string& body : lessons) {
    const std::vector<std::string> found = ErrorsOf(CheckText(Lesson(body)));
    EXPECT_TRUE(found.empty()) << body << "\n" << Joined(found);
  }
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
