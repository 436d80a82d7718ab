// Choose-all questions: picked and skipped feedback per choice on one page,
// whole-number ticks with ten or more choices, and long feedback lists.
#include <gtest/gtest.h>

#include "engine/question_harness.h"

namespace mero::question_test {
namespace {

const std::string kPrimes =
    ":Q1\nWhich are prime?\n:Q1.NC\n1|3\n:Q1.SHOWCHOICES\n"
    ":Q1.1P\nNo:\n:Q1.1S\nRight to skip:\n:Q1.1\n/one has one divisor.\n"
    ":Q1.2P!\nYes:\n:Q1.2S\nMissed:\n:Q1.2\n/two is prime.\n"
    ":Q1.3P!\nYes:\n:Q1.3S\nMissed:\n:Q1.3\n/three is prime.\n:Q2\nDone.\n";

TEST(ChooseAll, FeedbackForEveryChoiceOnOnePage) {
  QuestionHarness h;
  h.Open(kPrimes);
  h.bridge.Answer({"tick 1,3"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[boxes] Choose all that apply: 1|2|3\n[1] Which are prime?\n"
            "[choices] ~Enter~ when done\n> tick 1,3\n"
            "[4] No: / one has one divisor.Missed: / two is prime.Yes: / three is prime.\n"
            "@:Q2\n[5] Done.\n@:RETURN\n");
}

// Ten choices; each choice's text names it, its picked tag says "picked".
std::string TenChoices() {
  std::string text = ":Q1\nTick.\n:Q1.NC\n1|10\n:Q1.SHOWCHOICES\n";
  for (int i = 1; i <= 10; ++i) {
    const std::string n = std::to_string(i);
    text += ":Q1." + n + "P\n+" + n + "\n:Q1." + n + "S\n-" + n + "\n:Q1." + n + "\n/\n";
  }
  return text;
}

TEST(ChooseAll, TickingTenDoesNotTickOne) {
  QuestionHarness h;
  h.Open(TenChoices());
  h.bridge.Answer({"tick 10"});
  h.Run(":Q1");
  EXPECT_NE(h.bridge.transcript.find("[4] -1 / -2 / -3 / -4 / -5 / -6 / -7 / -8 / -9 / +10 / \n"),
            std::string::npos)
      << h.bridge.transcript;
}

TEST(ChooseAll, LongPickedListKeepsEveryItem) {
  // Tag labels longer than 80 characters in all: the n-th choice must still
  // get the n-th picked text.
  std::string text = ":Q1\nTick.\n:Q1.NC\n1|8\n:Q1.SHOWCHOICES\n";
  for (int i = 1; i <= 8; ++i) {
    const std::string n = std::to_string(i);
    text += ":Q1." + n + "PICKEDFEEDBACKP\npicked" + n + "\n:Q1." + n + "\n/\n";
  }
  QuestionHarness h;
  h.Open(text);
  h.bridge.Answer({"tick 1,2,3,4,5,6,7,8"});
  h.Run(":Q1");
  EXPECT_NE(h.bridge.transcript.find("picked7 / picked8 / \n"), std::string::npos)
      << h.bridge.transcript;
}

}  // namespace
}  // namespace mero::question_test
