// Number questions: the input line or buttons by range, refused answers,
// digits read out of the answer, no match, open number questions.
#include <gtest/gtest.h>

#include "engine/question_harness.h"

namespace mero::question_test {
namespace {

// Checks how number questions take their answers, from typed entry or buttons through to feedback.
// The spider exercise accepts 1 to 20 but has responses only for 8 and 6, which separates an
// answer refused for its range from one that is accepted yet matches nothing. Each test scripts
// its entries first, runs from :Q1 and checks the transcript.
const std::string kSpider =
    ":Q1\nHow many legs has a spider?\n:Q1.NC\n1|20\n:Q1.8!\nYes, eight.\n:Q1.6\n"
    "Six legs make an insect.\n:Q2\nDone.\n";

// 25 is refused while the page stays up, so no second "@:Q1" appears; "abc8" is then read as 8.
TEST(NumberQuestion, RefusesOutOfRangeAndReadsDigits) {
  QuestionHarness h;
  h.Open(kSpider);
  h.bridge.Answer({"25", "abc8"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[entry] Enter a number from 1 to 20\n[1] How many legs has a spider?\n"
            "[choices] ~Enter~ when done\n> 25\n[info] 25 is NOT a whole number  / from 1 to 20\n"
            "> abc8\n[4] Yes, eight.\n@:Q2\n[5] Done.\n@:RETURN\n");
}

// 7 is within range, so there is no info box. It fails later, at matching, and the whole label
// runs again: hence the second "@:Q1" before 6 is taken.
TEST(NumberQuestion, NumberWithoutTagIsNotRecognised) {
  QuestionHarness h;
  h.Open(kSpider);
  h.bridge.Answer({"7", "6"});
  h.Run(":Q1");
  EXPECT_NE(h.bridge.transcript.find("> 7\n[4] \"7\" not recognized.  Please try again.\n@:Q1\n> 6\n"
                                     "[4] Six legs make an insect.\n@:Q2\n"),
            std::string::npos)
      << h.bridge.transcript;
}

// With the range 1 to 5 the engine offers one button per number and no "[entry]" line; "#3"
// presses the third button, whose caption matches :Q1.3.
TEST(NumberQuestion, SmallRangeIsAskedWithButtons) {
  QuestionHarness h;
  h.Open(":Q1\nHow many wheels has a tricycle?\n:Q1.NC\n1|5\n:Q1.3!\nThree.\n");
  h.bridge.Answer({"#3"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[1] How many wheels has a tricycle?\n[choices] 1|2|3|4|5\n> #3\n[4] Three.\n"
            "@:RETURN\n");
}

// Without any numbered response, an accepted number moves straight on to :Q2, where it replaces
// <RESPONSE>. The empty entry is refused first, which leaves a gap before "is NOT" in the message.
TEST(NumberQuestion, OpenNumberTakesAnyAcceptedNumber) {
  QuestionHarness h;
  h.Open(":Q1\nHow old are you?\n:Q1.NC\n1|120\n:Q2\nYou are <RESPONSE>.\n");
  h.bridge.Answer({"", "42"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[entry] Enter a number from 1 to 120\n[1] How old are you?\n"
            "[choices] ~Enter~ when done\n> \n[info]  is NOT a whole number  / from 1 to 120\n"
            "> 42\n@:Q2\n[5] You are 42.\n@:RETURN\n");
}

}  // namespace
}  // namespace mero::question_test
