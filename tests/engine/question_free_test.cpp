// Free-response questions: matching, not-recognised feedback, the Hint and
// Give Up buttons from the second try, give-up with and without a .GIVEUP
// page, the hint after the maximum tries, no-match pages and try limits.
#include <gtest/gtest.h>

#include "engine/question_harness.h"

namespace mero::question_test {
namespace {

// Types answers at a free-response question and checks the feedback, the buttons offered and the
// label reached. DOG is the answer worth points, CAT is recognised but worth nothing, and words
// such as bird match neither and lead to another try. Buttons are pressed by queueing their
// caption as an answer, for example "give up". Tests add further :Q1 tags to this exercise before
// opening it, and everything is queued before Run.
const std::string kPet =
    ":Q1\nName a pet that barks.\n:Q1.CHOICES\nD:=DOG\nC:=CAT\n:Q1.D!\nYes, a dog barks.\n"
    ":Q1.C\nA cat purrs.\n:Q2\nDone.\n";
const std::string kHint = ":Q1.HINT\nIt is a friend of man.\n";
const std::string kGiveUp = ":Q1.GIVEUP\nThe answer is dog.\n";

// CAT is found inside the longer "my cat" whatever its case. A recognised answer moves on to :Q2
// even when it is the wrong one.
TEST(FreeResponse, MatchingAnswerGetsItsFeedback) {
  QuestionHarness h;
  h.Open(kPet);
  h.bridge.Answer({"my cat"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[entry] Short response please\n[1] Name a pet that barks.\n"
            "[choices] ~Enter~ when done\n> my cat\n[4] A cat purrs.\n@:Q2\n[5] Done.\n@:RETURN\n");
}

TEST(FreeResponse, HintFromTheSecondTryDoesNotCountAsATry) {
  QuestionHarness h;
  h.Open(kPet + kHint);
  // After the hint the next answer is read within the same visit: no new @:Q1 stands between the
  // hint page and "> dog".
  h.bridge.Answer({"bird", "hint", "dog"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[entry] Short response please\n[1] Name a pet that barks.\n"
            "[choices] ~Enter~ when done\n> bird\n"
            "[4] \"BIRD\" not recognized.  Please try again.\n"
            "@:Q1\n[buttons] Hint|Give Up\n> hint\n[4] It is a friend of man.\n> dog\n"
            "[4] Yes, a dog barks.\n@:Q2\n[5] Done.\n@:RETURN\n");
}

// With a .GIVEUP page the learner sees two pages, that one and then the feedback of the best
// response. In the next test, without it, a standard preface and the feedback share one page.
TEST(FreeResponse, OnlyGiveUpWithoutHintText) {
  QuestionHarness h;
  h.Open(kPet + kGiveUp);
  h.bridge.Answer({"bird", "give up"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[entry] Short response please\n[1] Name a pet that barks.\n"
            "[choices] ~Enter~ when done\n> bird\n"
            "[4] \"BIRD\" not recognized.  Please try again.\n"
            "@:Q1\n[buttons] Give Up\n> give up\n[4] The answer is dog.\n"
            "[4] Yes, a dog barks.\n@:Q2\n[5] Done.\n@:RETURN\n");
}

TEST(FreeResponse, GiveUpWithoutPageShowsPrefaceAndBestResponse) {
  QuestionHarness h;
  // The best response is the second .CHOICES line here.
  h.Open(":Q1\nName a pet that barks.\n:Q1.CHOICES\nC:=CAT\nD:=DOG\n:Q1.D!\nYes, a dog barks.\n"
         ":Q1.C\nA cat purrs.\n:Q2\nDone.\n");
  h.bridge.Answer({"bird", "give up"});
  h.Run(":Q1");
  // D is worth 10 points and C none, so the best response is chosen by points; taking the first
  // .CHOICES line would show "A cat purrs." instead.
  EXPECT_NE(h.bridge.transcript.find(
                "> give up\n[4] Sorry, you didn't get the correct answer.  If you had, the "
                "computer would have responded: / Yes, a dog barks.\n@:Q2\n"),
            std::string::npos)
      << h.bridge.transcript;
}

// The second miss reaches the maximum of 2 and brings the hint without a press of the button. The
// maximum does not end the question, which is why a third answer is queued.
TEST(FreeResponse, HintReplacesNotRecognisedAfterMaximumTries) {
  QuestionHarness h;
  h.Open(kPet + kHint + ":Q1.MAXTRIES\n2\n");
  h.bridge.Answer({"bird", "fish", "dog"});
  h.Run(":Q1");
  EXPECT_NE(h.bridge.transcript.find("> fish\n[4] It is a friend of man.\n"), std::string::npos)
      << h.bridge.transcript;
}

TEST(FreeResponse, TryLimitShowsLimitMessageAndLeaves) {
  QuestionHarness h;
  // The first line of .LIMITTRIES is the count and the second the label to leave for, written
  // without its colon. The miss on bird shows the .NOMATCH page; fish is try 2, so the limit
  // message and the .END text share a page and the run skips :Q2 for :Q9.
  h.Open(kPet + ":Q1.NOMATCH\nNot quite.\n:Q1.LIMITTRIES\n2\nQ9\n:Q1.LIMITMESSAGE\n"
         "Let us move on.\n:Q1.END\nThe answer was dog.\n:Q9\nLater.\n");
  h.bridge.Answer({"bird", "fish"});
  EXPECT_EQ(h.Run(":Q1"), ":RETURN");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[entry] Short response please\n[1] Name a pet that barks.\n"
            "[choices] ~Enter~ when done\n> bird\n[4] Not quite.\n"
            "@:Q1\n[buttons] Give Up\n> fish\n[4] Let us move on. / The answer was dog.\n"
            "@:Q9\n[5] Later.\n@:RETURN\n");
}

// With a limit of 1 the first miss already leaves. There is no limit message, so the usual text is
// shown, and @:Q2 right after it proves that :Q1 was not asked again.
TEST(FreeResponse, TryLimitWithoutLabelGoesToDefault) {
  QuestionHarness h;
  h.Open(kPet + ":Q1.LIMITTRIES\n1\n");
  h.bridge.Answer({"bird"});
  h.Run(":Q1");
  EXPECT_NE(h.bridge.transcript.find("not recognized.  Please try again.\n@:Q2\n"),
            std::string::npos)
      << h.bridge.transcript;
}

}  // namespace
}  // namespace mero::question_test
