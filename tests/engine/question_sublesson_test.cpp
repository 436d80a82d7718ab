// Sub-questions run as sub-lessons after a response's feedback, the caller's
// question context kept across them, and option-key actions.
#include <gtest/gtest.h>

#include "engine/bridge.h"
#include "engine/lesson_loop.h"
#include "engine/question_context.h"
#include "engine/question_harness.h"
#include "exercise/text_page.h"

namespace mero::question_test {
namespace {

const std::string kWhale =
    ":Q1\nIs a whale a fish?\n:Q1.Y\n:Q1.N!\nRight.\n:Q1.REPEAT\nY\n"
    ":Q1-Y\nA whale breathes air.  Does a fish?\n:Q1-Y.Y\n:Q1-Y.N!\nSo a whale is no fish.\n"
    ":Q2\nDone.\n";

TEST(SubQuestion, RunsAfterTheResponseAndReturnsToTheQuestion) {
  QuestionHarness h;
  h.Open(kWhale);
  h.bridge.Answer({"#1", "#2", "#2"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[1] Is a whale a fish?\n[choices] Yes|No\n> #1\n"
            "[1] A whale breathes air.  Does a fish?\n[choices] Yes|No\n> #2\n"
            "[4] So a whale is no fish.\n"
            "@:Q1\n[tried] 1\n> #2\n[4] Right.\n@:Q2\n[5] Done.\n@:RETURN\n");
}

TEST(SubQuestion, CallerContextIsRestored) {
  QuestionHarness h;
  h.Open(kWhale);
  h.bridge.Answer({"#1", "#2"});
  std::string label = ":Q1";
  RunLabel(label);  // Y, its sub-question, then back to :Q1
  ASSERT_EQ(label, ":Q1");
  const std::string before = DumpQuestionContext(CurrentQuestion());
  const int tries = CurrentQuestion().tryCounter;
  EXPECT_EQ(CurrentQuestion().currentLabel, ":Q1");
  EXPECT_EQ(tries, 1);
  EXPECT_TRUE(CurrentQuestion().Response(1).tried);

  h.bridge.Answer({"#1"});
  RunSubLesson(":Q1-Y");  // a second visit, answered Y this time
  EXPECT_EQ(DumpQuestionContext(CurrentQuestion()), before);
  EXPECT_EQ(CurrentQuestion().tryCounter, tries);
  EXPECT_EQ(CurrentQuestion().currentLabel, ":Q1");
}

TEST(SubQuestion, OptionKeyRunsItsLabelAndKeepsTheAnswer) {
  QuestionHarness h;
  h.Open(":Q1\nIs a whale a fish?\n:Q1.Y\n:Q1.N!\n:Q1.OPTIONS\nF2 Facts|:FACTS\n"
         ":FACTS\nWhales are mammals.\n");
  h.Parse(":Q1");
  h.bridge.TakePendingPage();  // the question page is on the screen
  ASSERT_EQ(h.bridge.optionKeys.size(), 1u);
  ASSERT_TRUE(h.bridge.optionProcs[0]);
  AnswerText() = "NO";
  AnswerIndex() = 2;
  h.bridge.optionProcs[0](":FACTS");
  EXPECT_NE(h.bridge.transcript.find("[5] Whales are mammals.\n"), std::string::npos)
      << h.bridge.transcript;
  EXPECT_EQ(AnswerText(), "NO");
  EXPECT_EQ(AnswerIndex(), 2);
  EXPECT_EQ(CurrentQuestion().currentLabel, ":Q1");
}

}  // namespace
}  // namespace mero::question_test
