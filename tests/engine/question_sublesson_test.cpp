// Sub-questions run as sub-lessons after a response's feedback, the caller's
// question context kept across them, and option-key actions.
#include <gmock/gmock.h>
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

namespace mero::question_test {
namespace {

TEST(SubQuestion, SelfNamingSubQuestionEndsWithAnError) {
  // A text-less page whose sub-question is itself never waits for the
  // student; it must end the run instead of nesting without end.
  QuestionHarness h;
  h.Open(":Q1\n:Q1.SQ\nQ1\n");
  EXPECT_THAT(h.RunExpectingError(":Q1"),
              ::testing::HasSubstr("Error with label `:Q1'  Sub-questions are nested too deeply."
                                   "  :Q1"));
}

TEST(SubQuestion, DeepButFiniteNestingRuns) {
  // :S1 runs :S2 as its sub-question, ... down to :S40; each returns.
  std::string text = ":Q1\nStart.\n:Q1.SQ\nS1\n";
  for (int i = 1; i <= 40; ++i) {
    text += ":S" + std::to_string(i) + "\nLevel " + std::to_string(i) + ".\n:S" +
            std::to_string(i) + ".NQ\nRETURN\n";
    if (i < 40) text += ":S" + std::to_string(i) + ".SQ\nS" + std::to_string(i + 1) + "\n";
  }
  QuestionHarness h;
  h.Open(text + ":Q2\nDone.\n");
  EXPECT_EQ(h.Run(":Q1"), ":RETURN");
  EXPECT_NE(h.bridge.transcript.find("[5] Level 40.\n@:Q2\n[5] Done.\n"), std::string::npos)
      << h.bridge.transcript;
}

}  // namespace
}  // namespace mero::question_test
