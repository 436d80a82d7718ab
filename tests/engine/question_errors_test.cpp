// Every lesson error of question blocks and question sets, with its message,
// label and detail, raised by running a small exercise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/lesson_error.h"
#include "engine/question_harness.h"

namespace mero::question_test {
namespace {

// Runs small faulty exercises and checks that each one ends with the expected lesson error. A row
// gives the exercise, the answers to queue and the three parts from which LessonErrorText builds
// the expected text. The parameterised test queues the answers, runs from :Q1 and looks for that
// text in the error returned. A last test takes the accepted side of the response limit, where no
// error may appear.
struct ErrorCase {
  const char* name;
  // Held as a std::string because one row is built at run time; a pointer into the temporary from
  // TwentyOneTags would dangle once the table was set up.
  std::string exercise;
  std::vector<std::string> answers;
  const char* message;
  const char* label;
  const char* detail;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class QuestionErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(QuestionErrorTest, EndsTheRunWithTheError) {
  const ErrorCase& c = GetParam();
  QuestionHarness h;
  h.Open(c.exercise);
  // The table rows leave this list empty, so their errors must come from reaching the question and
  // not from judging a reply.
  for (const std::string& a : c.answers) h.bridge.script.push_back(a);
  const std::string error = h.RunExpectingError(":Q1");
  // A substring match lets the error carry other text around the expected message.
  EXPECT_THAT(error, ::testing::HasSubstr(LessonErrorText(c.message, c.label, c.detail)))
      << h.bridge.transcript;
}

// Writes one tag more than the twenty allowed, so the error names :Q1.21, the first tag over the
// limit.
std::string TwentyOneTags() {
  std::string text = ":Q1\nMany.\n:Q1.NC\n1|30\n";
  for (int i = 1; i <= 21; ++i) text += ":Q1." + std::to_string(i) + "\n";
  return text;
}

// The detail is not always the text as written: " 5|3" is reported without its blank, "  dog"
// keeps its blanks, and r[Q2...Q4,Q9 comes back as :R[Q2...Q4,Q9. In ChoicesNamesTagTwice the name
// a matches A regardless of case, but the first line has already used that tag, so none is left
// for the second.
const ErrorCase kErrors[] = {
    {"NumChoicesEqual", ":Q1\nN?\n:Q1.NUMCHOICES\n1|1\n", {},
     "The NumChoices is not in the correct format", ":Q1.NUMCHOICES", "1|1"},
    {"NumChoicesDescending", ":Q1\nN?\n:Q1.NC\n 5|3\n", {},
     "The NumChoices is not in the correct format", ":Q1.NC", "5|3"},
    {"ExtraTagWithLongName", ":Q1\nY?\n:Q1.Y\n:Q1.AB!\n", {},
     "The following extra response tags were found", ":Q1.AB!", "AB"},
    {"SettingTagMisspelt", ":Q1\nY?\n:Q1.Y\n:Q1.XYZ\n", {},
     "The following extra response tags were found", ":Q1.XYZ", "XYZ"},
    {"TwentyOneResponses", TwentyOneTags(), {},
     "You have exceeded the maximum number of response tags allowed for questions.", ":Q1.21", ""},
    {"ChoicesLineWithoutAssign", ":Q1\nName?\n:Q1.A\n:Q1.CHOICES\n  dog\n", {},
     "Free response expression is in unknown format.", ":Q1.CHOICES", "  dog"},
    {"ChoicesLineWithEmptyName", ":Q1\nName?\n:Q1.A\n:Q1.CHOICES\n := dog\n", {},
     "Free response expression is in unknown format.", ":Q1.CHOICES", " := dog"},
    {"ChoicesNamesMissingTag", ":Q1\nName?\n:Q1.A\n:Q1.CHOICES\nB:=dog\n", {},
     "There is no response tag for the following", ":Q1.CHOICES", "B:=dog"},
    {"ChoicesNamesTagTwice", ":Q1\nName?\n:Q1.A\n:Q1.CHOICES\nA:=dog\na:=cat\n", {},
     "There is no response tag for the following", ":Q1.CHOICES", "a:=cat"},
    {"SetMissingBracket", ":Q1\nGo.\n:Q1.NQ\n r[Q2...Q4,Q9\n", {},
     "RANDOM is missing ']'", ":Q1", ":R[Q2...Q4,Q9"},
    {"SetRangeTextsDiffer", ":Q1\nGo.\n:Q1.NQ\nr[q1...x5],q9\n", {},
     "The RANDOM label range should be identical", ":Q1", "\"Q\" and \"X\" must be identical"},
};

INSTANTIATE_TEST_SUITE_P(Table, QuestionErrorTest, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuestionError, TwentyResponsesRunWithoutError) {
  std::string text = ":Q1\nMany.\n:Q1.NC\n1|30\n";
  for (int i = 1; i <= 20; ++i) text += ":Q1." + std::to_string(i) + "\n";
  QuestionHarness h;
  h.Open(text + ":GOODBYE\n");
  h.bridge.Answer({"20"});
  // An empty string means the run ended without an error. Together with the TwentyOneResponses row
  // this fixes the limit at exactly twenty.
  EXPECT_EQ(h.RunExpectingError(":Q1"), "");
}

}  // namespace
}  // namespace mero::question_test
