// Free-response matching: expressions (words, phrases, or/and/not, groups,
// escapes, leftovers), wildcard patterns with digit classes and the
// forward-only star, and the match over a question's .CHOICES lines.
#include "engine/free_response_matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/question_context.h"
#include "exercise/label_store_fixture.h"
#include "exercise/text_helpers.h"

namespace mero {
namespace {

struct MatchCase {
  std::string expression;
  std::string answer;
  bool match;
};

class Matcher : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTextSwitches();
    SetExactCapitals(false);  // as during a lesson
  }
  void TearDown() override { ResetTextSwitches(); }
};

TEST_F(Matcher, Expressions) {
  const std::vector<MatchCase> cases = {
      // A bare word may occur anywhere; a quoted phrase must be the whole answer.
      {"DOG", "A DOG", true},
      {"DOG", "DOGMA", true},
      {"DOG", "HOTDOG", true},
      {"DOG", "CAT", false},
      {"\"DOG\"", "DOG", true},
      {"\"DOG\"", "A DOG", false},
      {"\"DOG", "DOG", true},  // a missing closing quote is accepted
      // Operators and their binding: not, then and, then or.
      {"DOG|CAT", "DOG AND CAT", true},
      {"DOG&~CAT", "DOG AND CAT", false},
      {"DOG&~CAT", "DOG", true},
      {"A&B|C", "C", true},
      {"A&B|C", "BA", true},
      {"A&B|C", "A", false},
      {"A&(B|C)", "C", false},
      {"A&(B|C)", "AC", true},
      {"~DOG&CAT", "CAT", true},
      {"~DOG&CAT", "DOG CAT", false},
      {"~(DOG|CAT)", "COW", true},
      {"~(DOG|CAT)", "CAT", false},
      {"(DOG|CAT", "CAT", true},
      {"(DOG|CAT", "COW", false},
      // Spaces belong to the words.
      {"DOG & ~CAT", "DOG", false},
      {"DOG & ~CAT", "DOG CAT", true},  // "~CAT" is left over and ignored
      {"dog | cat", "DOG", false},
      {"dog | cat", "A DOG BARKS", true},
      {"dog | cat", "CAT", false},
      {"dog | cat", "THE CAT", true},
      {"DOG)CAT", "DOG", true},  // tokens after the expression are ignored
      // The empty word is one star and matches everything.
      {"", "ANYTHING", true},
      {"", "", true},
      {"DOG|", "COW", true},
      {"\"\"", "", true},
      {"\"\"", "A", false},
      // Escapes of operators.
      {"5^&6", "5&6", true},
      {"5^&6", "56", false},
      {"A^|B", "XA|BX", true},
      {"A^|B", "A", false},
      {"\"^(X^)\"", "(X)", true},
      // Small letters are compared in capitals.
      {"hotdog", "HotDog", true},
      {"\"a dog\"", "A DOG", true},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(MatchExpression(c.answer, c.expression), c.match)
        << "expression [" << c.expression << "] answer [" << c.answer << "]";
  }
}

TEST_F(Matcher, QuotedWildcardsAndDigitClasses) {
  const std::vector<MatchCase> cases = {
      {"\"^0+\"", "12", true},     {"\"^0+\"", "12A", false},  {"\"^0+\"", "", false},
      {"\"^0=.\"", ".", true},     {"\"^0=.\"", "3.", true},   {"\"^0=.\"", "3.5", false},
      {"\"A?C\"", "ABC", true},    {"\"A?C\"", "AC", false},   {"\"A^?C\"", "A?C", true},
      {"\"A^?C\"", "ABC", false},  {"\"A^0=\"", "A1", true},   {"\"A^0=\"", "A12", true},
      {"\"A^0=\"", "A", false},    {"\"^0^0\"", "12", true},   {"\"^0^0\"", "1", false},
      {"\"*ING\"", "SINGING", true}, {"\"*AAB\"", "AAAB", false}, {"\"*AAB\"", "XAAB", true},
      {"\"*?\"", "A", false},      {"\"*?\"", "", false},      {"\"A^*\"", "A*", true},
      {"\"A^*\"", "AB", false},    {"\"**A\"", "BA", true},    {"\"*^0\"", "AB1", true},
      {"\"*^0\"", "AB", false},    {"\"A*B*C\"", "AXBYC", true}, {"\"A*B*C\"", "AXBY", false},
      {"\"A^0+B\"", "A123B", true}, {"\"A^0+B\"", "AB", false},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(MatchExpression(c.answer, c.expression), c.match)
        << "expression [" << c.expression << "] answer [" << c.answer << "]";
  }
}

TEST_F(Matcher, StarSearchNeverMovesBack) {
  // After a mismatch the star's search resumes at the mismatch, so a text that
  // needs the search to restart earlier does not match.
  EXPECT_TRUE(MatchPattern("AAB", "*AB"));
  EXPECT_FALSE(MatchPattern("ABABAC", "*ABAC"));
  EXPECT_TRUE(MatchPattern("XABAC", "*ABAC"));
  // Bytes that look like internal codes are ordinary characters.
  EXPECT_FALSE(MatchPattern("Z", "\x03"));
  EXPECT_TRUE(MatchPattern("\x03", "\x03"));
  EXPECT_TRUE(MatchPattern(std::string("A\0B", 3), std::string("A\0B", 3)));
}

TEST_F(Matcher, ExactCapitalsSwitchKeepsCase) {
  SetExactCapitals(true);
  EXPECT_FALSE(MatchExpression("HOTDOG", "dog"));
  EXPECT_TRUE(MatchExpression("hotdog", "dog"));
}

// The whole match over the .CHOICES lines of a compiled exercise.
class ChoicesMatch : public Matcher {
 protected:
  void SetUp() override {
    Matcher::SetUp();
    testing::StartClean();
    dir.Write("FREE.TXT",
              ":Q1\r\n"
              "Name a pet.\r\n"
              ":Q1.CHOICES\r\n"
              "DOG:=   dog|puppy\r\n"
              "CAT :=\"cat\"\r\n"
              "ANY:=a:=b\r\n"
              ":Q1.DOG\r\n"
              "Woof.\r\n"
              ":Q1.CAT\r\n"
              "Miaow.\r\n"
              ":Q1.ANY\r\n"
              "Hm.\r\n");
    ASSERT_TRUE(FindAndOpenExerciseFile(dir.Path("FREE.TXT")));
    QuestionContext& q = CurrentQuestion();
    q.Reset();
    q.currentLabel = ":Q1";
    q.responseCount = 3;
  }
  void TearDown() override {
    CurrentQuestion().Reset();
    testing::StopClean();
    Matcher::TearDown();
  }
  testing::ExerciseDir dir;
};

TEST_F(ChoicesMatch, FirstMatchingLineWinsAndNamesTheEcho) {
  struct Case {
    std::string answer;
    int response;
    std::string echo;
  };
  const std::vector<Case> cases = {
      {"MY PUPPY", 1, "DOG(dog|puppy)"},
      {"CAT", 2, "CAT (\"cat\")"},
      {"A:=B", 3, "ANY(a:=b)"},
      {"COW", 0, "ANY(a:=b)"},  // the engine then puts the answer in the echo
  };
  for (const Case& c : cases) {
    SetFreeAnswerEcho("stale");
    EXPECT_EQ(FreeResponseMatch(c.answer), c.response) << c.answer;
    EXPECT_EQ(FreeAnswerEcho(), c.echo) << c.answer;
  }
}

TEST_F(ChoicesMatch, OnlyTheQuestionsResponsesAreTried) {
  CurrentQuestion().responseCount = 1;
  EXPECT_EQ(FreeResponseMatch("CAT"), 0);
  EXPECT_EQ(FreeAnswerEcho(), "DOG(dog|puppy)");
}

}  // namespace
}  // namespace mero
