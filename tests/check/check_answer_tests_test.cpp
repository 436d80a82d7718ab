// Answer tests in comment lines are judged against the question's .CHOICES
// exactly as a run judges a typed answer; a failing or malformed one is an
// error at its line, a passing one gives none.
#include "check_fixture.h"

#include "check/answer_tests.h"

namespace mero::testing {
namespace {

const char* const kLesson =
    ":INTRO\nHi\n:INTRO.NQ\nQ2\n"                                                      // 1..4
    ":Q2\nWhat is it?\n:Q2.CHOICES\nC:=CAT\nDOG:=DOG\nN:=\"^0+\"\n"                     // 5..10
    ":Q2.C\n:Q2.DOG!\n:Q2.N\n:Q2.HINT\nA pet.\n:Q2.NQ\nGOODBYE\n"                        // 11..17
    ":Q3\nA page\n:GOODBYE\nbye\n";                                                     // 18..21

// The finding is written without its "LESSON.TXT:22: " prefix, which the loop puts in front.
struct AnswerCase {
  std::string test;
  std::string finding;  // "" when the test passes
};

TEST_F(CheckTest, AnswerTestsAreJudgedAsARunJudges) {
  // The passing cases show how loosely a test may be written: the label in small letters, the
  // answer in quotes, no spaces around "=>", and the response as a bare tag or as its full label
  // :Q2.DOG!. In the failing ones, "hot dog and cat" fits both C and DOG and goes to C, the
  // earlier line of .CHOICES, though dog is typed first. CAT also matches the start of catfish,
  // and 77 matches N where a lone 7 does not.
  const AnswerCase cases[] = {
      {"*TEST :Q2: hot dog => DOG", ""},
      {"*TEST :q2: a cat and a dog => C", ""},
      {"*TEST :Q2: \" hot cat \" => C", ""},
      {"*TEST :Q2: 77 => N", ""},
      {"*TEST :Q2: bird => NONE", ""},
      {"*TEST :Q2: hint => HINT", ""},
      {"*TEST :Q2: give up => GIVEUP", ""},
      {"*TEST :Q2: give up => give up", ""},
      {"*TEST :Q2:hot dog=>:Q2.DOG!", ""},
      {"*TEST:Q2: bird => C", "error: answer \"bird\" to :Q2 matched no response, expected C"},
      {"*TEST :Q2: hot dog and cat => DOG", "error: answer \"hot dog and cat\" to :Q2 matched C, expected DOG"},
      {"*TEST :Q2: 7 => N", "error: answer \"7\" to :Q2 matched no response, expected N"},
      {"*TEST :Q2: bird => DOG", "error: answer \"bird\" to :Q2 matched no response, expected DOG"},
      {"*TEST :Q2: give up => DOG", "error: answer \"give up\" to :Q2 acts as the Give Up button, expected DOG"},
      {"*TEST :Q2: catfish => CAT", "error: answer \"catfish\" to :Q2 matched C, expected CAT; :Q2 has no response CAT "
                                    "(its responses are C, DOG, N; NONE is no response)"},
      {"*TEST :Q3: cat => C", "error: cannot judge answers to :Q3: it is not a question with .CHOICES"},
      {"*TEST :Q7: cat => C", "error: cannot judge answers to :Q7: the label does not exist"},
      {"*TEST Q2 cat => C", "error: an answer test reads *TEST :LABEL: ANSWER => TAG"},
      {"*TEST :Q2: cat", "error: an answer test reads *TEST :LABEL: ANSWER => TAG"},
  };
  for (const AnswerCase& c : cases) {
    // Only errors are compared: nothing leads to :Q3, which gives a warning whatever the added
    // test line says.
    const std::vector<std::string> found = ErrorsOf(CheckText(std::string(kLesson) + c.test + "\n"));
    if (c.finding.empty()) {
      EXPECT_TRUE(found.empty()) << c.test << "\n" << Joined(found);
    } else {
      // Comparing the whole list also proves that a bad test line gives one error and no second
      // one.
      EXPECT_EQ(found, std::vector<std::string>{"LESSON.TXT:22: " + c.finding}) << c.test;
    }
  }
}

// Without .HINT the word HINT is an answer like any other.
TEST_F(CheckTest, AHintExpectedOfAQuestionWithoutOneSaysSo) {
  // The test line is the 12th, between the text of :Q1.NQ and the label :GOODBYE, so a test is
  // also found in the middle of a lesson.
  EXPECT_EQ(ErrorsOf(CheckText(":INTRO\nHi\n:INTRO.NQ\nQ1\n:Q1\nx\n:Q1.CHOICES\nA:=A\n:Q1.A!\n:Q1.NQ\nGOODBYE\n"
                               "*TEST :Q1: hint => HINT\n:GOODBYE\nbye\n")),
            std::vector<std::string>{"LESSON.TXT:12: error: answer \"hint\" to :Q1 matched no response, expected HINT; "
                                     ":Q1 has no .HINT, so a run takes HINT as a typed answer"});
}

// Letter case does not matter and a colon may follow TEST directly, but a longer word or a space
// after the star leaves a plain comment. The distinction matters because a line taken for a test
// and not in the right form is an error, as "*TEST Q2 cat => C" is above.
TEST_F(CheckTest, OnlyCommentsThatBeginWithTestAreAnswerTests) {
  EXPECT_TRUE(IsAnswerTestLine("*TEST :Q1: a => A"));
  EXPECT_TRUE(IsAnswerTestLine("*test :Q1: a => A"));
  EXPECT_TRUE(IsAnswerTestLine("*TEST:Q1: a => A"));
  EXPECT_FALSE(IsAnswerTestLine("*TESTS are below"));
  EXPECT_FALSE(IsAnswerTestLine("* TEST :Q1: a => A"));
}

}  // namespace
}  // namespace mero::testing
