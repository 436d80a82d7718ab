// Choice questions answered through the scripted front end: feedback and
// next label, .REPEAT with tried choices, one-button questions, .END, .MORE,
// progressive lists, :INTRO, RESPONSE and .REPLACES/.UNIQUE captions.
#include <gtest/gtest.h>

#include "engine/question_context.h"
#include "engine/question_harness.h"

namespace mero::question_test {
namespace {

// Plays short choice questions against queued answers and checks the transcript of the run. In the
// transcript @ marks a label being entered, a bracketed number stands before page text, and >
// marks the answer taken. Answers have to be queued before Run, which plays on until :RETURN
// without stopping for the test. Several tests append tags to this two-button exercise; they take
// effect although they come after :Q2, because a tag belongs to the question named in its label.
const char* const kWater =
    ":Q1\nIs water wet?\n:Q1.Y!\nRight, it is.\n:Q1.N\nThink again: it is.\n:Q2\nThe end.\n";

TEST(ChoiceQuestion, WrongAnswerShowsItsFeedbackAndMovesOn) {
  QuestionHarness h;
  h.Open(kWater);
  h.bridge.Answer({"#2"});
  EXPECT_EQ(h.Run(":Q1"), ":RETURN");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[1] Is water wet?\n[choices] Yes|No\n> #2\n[4] Think again: it is.\n"
            "@:Q2\n[5] The end.\n@:RETURN\n");
}

// The second visit to :Q1 writes only the number of the tried choice, without the question text or
// the choices again. The right answer then leaves for :Q2.
TEST(ChoiceQuestion, RepeatAsksAgainWithTheTriedChoice) {
  QuestionHarness h;
  h.Open(std::string(kWater) + ":Q1.REPEAT\nN\n");
  h.bridge.Answer({"#2", "#1"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[1] Is water wet?\n[choices] Yes|No\n> #2\n[4] Think again: it is.\n"
            "@:Q1\n[tried] 2\n> #1\n[4] Right, it is.\n@:Q2\n[5] The end.\n@:RETURN\n");
}

// Neither tag has a !, so the question is worth 0 points, unlike the 10 in the test above. It is
// still asked twice, but the second visit marks nothing as tried.
TEST(ChoiceQuestion, NoTriedChoicesWhenTheQuestionIsWorthNothing) {
  QuestionHarness h;
  h.Open(":Q1\nIs water wet?\n:Q1.Y\nRight.\n:Q1.N\nNo.\n:Q1.REPEAT\nN\n");
  h.bridge.Answer({"#2", "#1"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript.find("[tried]"), std::string::npos) << h.bridge.transcript;
}

TEST(ChoiceQuestion, SingleButtonAnswersResponseOne) {
  // The earlier question leaves AnswerIndex 2; the lone button must not be
  // judged with it.
  QuestionHarness h;
  // :Q2 has a single response, so a leftover index of 2 would match nothing there and the feedback
  // of C would be missing.
  h.Open(":Q1\nReady?\n:Q1.Y\n:Q1.N\n:Q2\nPress on.\n:Q2.C!\nOff we go.\n");
  h.bridge.Answer({"#2", "#1"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[1] Ready?\n[choices] Yes|No\n> #2\n@:Q2\n[1] Press on.\n"
            "[choices] Correct.\r\n> #1\n[4] Off we go.\n@:RETURN\n");
}

// The first answer leads back to :Q1 and its page holds the feedback alone. The second one leaves,
// so the .END text joins the feedback on the same page after a slash.
TEST(ChoiceQuestion, EndTextFollowsFeedbackOnlyWhenLeaving) {
  QuestionHarness h;
  h.Open(std::string(kWater) + ":Q1.REPEAT\nN\n:Q1.END\nWell done.\n");
  h.bridge.Answer({"#2", "#1"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[1] Is water wet?\n[choices] Yes|No\n> #2\n[4] Think again: it is.\n"
            "@:Q1\n[tried] 2\n> #1\n[4] Right, it is. / Well done.\n@:Q2\n[5] The end.\n"
            "@:RETURN\n");
}

TEST(ChoiceQuestion, MoreInformationOnRequest) {
  QuestionHarness h;
  h.Open(std::string(kWater) + ":Q1.MORE\nWater wets because it sticks to things.\n");
  // The second answer is for the Yes|No page that offers more information, not for a second visit
  // to :Q1.
  h.bridge.Answer({"#1", "#1"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[1] Is water wet?\n[choices] Yes|No\n> #1\n[4] Right, it is.\n"
            "[1] Would you like more information?\n[choices] Yes|No\n> #1\n"
            "[4] Water wets because it sticks to things.\n@:Q2\n[5] The end.\n@:RETURN\n");
}

// No answers are queued because neither page has choices. After :Q1 the run ends at :RETURN and
// does not fall through to the :GOODBYE that follows it in the text.
TEST(ChoiceQuestion, IntroGoesToQ1WhenNoIntro1) {
  QuestionHarness h;
  h.Open(":INTRO\nWelcome.\n:Q1\nFirst.\n:GOODBYE\nBye.\n");
  EXPECT_EQ(h.Run(":INTRO"), ":RETURN");
  EXPECT_EQ(h.bridge.transcript, "@:INTRO\n[5] Welcome.\n@:Q1\n[5] First.\n@:RETURN\n");
}

// The list has two items for three wrong answers: the first try shows :P1, the second :P2 and the
// third no feedback at all. Each wrong try returns to :Q1 although there is no .REPEAT tag.
TEST(ChoiceQuestion, ProgressiveListGivesOneItemPerTry) {
  QuestionHarness g;
  g.Open(":Q1\nIs water wet?\n:Q1.Y!\nRight.\n:Q1.N\n:Q1.PROGRESSIVERESPONSE\n :P1|:P2\n"
         ":P1\nLook outside.\n:P2\nIt rains, too.\n:Q2\nThe end.\n");
  g.bridge.Answer({"#2", "#2", "#2", "#1"});
  g.Run(":Q1");
  EXPECT_EQ(g.bridge.transcript,
            "@:Q1\n[1] Is water wet?\n[choices] Yes|No\n> #2\n[4] Look outside.\n"
            "@:Q1\n[tried] 2\n> #2\n[4] It rains, too.\n@:Q1\n[tried] 2\n> #2\n"
            "@:Q1\n[tried] 2\n> #1\n[4] Right.\n@:Q2\n[5] The end.\n@:RETURN\n");
}

TEST(ChoiceQuestion, FeedbackShowsTheResponse) {
  QuestionHarness h;
  h.Open(":Q1\nIs water wet?\n:Q1.Y\nYou said <RESPONSE>.\n:Q1.N\n");
  h.bridge.Answer({"#1"});
  h.Run(":Q1");
  // The response is filled in as YES in capitals, while the button reads Yes and the tag is only
  // Y.
  EXPECT_NE(h.bridge.transcript.find("[4] You said YES."), std::string::npos) << h.bridge.transcript;
}

TEST(ChoiceQuestion, ReplacesAndUniqueSetCaptionsForLaterQuestionsToo) {
  QuestionHarness h;
  // The lower-case n still sets the caption of N. BOAT has no replacement after a bar, so <BOAT>
  // in :Q2 disappears and leaves "A ship?".
  h.Open(":Q1\nAhoy?\n:Q1.Y\n:Q1.N\n:Q1.REPLACES\nY|Aye\n:Q1.UNIQUE\nn|Nay\nBOAT\n"
         ":Q2\nA <BOAT>ship?\n:Q2.Y\n:Q2.N\n");
  h.bridge.Answer({"#1", "#2"});
  h.Run(":Q1");
  EXPECT_EQ(h.bridge.transcript,
            "@:Q1\n[1] Ahoy?\n[choices] Aye|Nay\n> #1\n@:Q2\n[1] A ship?\n[choices] Aye|Nay\n"
            "> #2\n@:RETURN\n");
}

}  // namespace
}  // namespace mero::question_test
