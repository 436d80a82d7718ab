// The bridge operations every front end shares, run on the console: pages
// that show nothing, number entry, number checks, answer tests, pickers
// filled from labels, the general chooser, the score summary, and the
// warning boxes the end of input answers.
#include <gtest/gtest.h>

#include "console/console_bench.h"
#include "engine/bridge.h"
#include "engine/lesson_loop.h"
#include "engine/question_context.h"
#include "engine/run_state.h"
#include "engine/score_summary.h"
#include "exercise/lesson_variables.h"
#include "exercise/text_page.h"
#include "platform/dos_result.h"
#include "services/io_errors.h"

namespace mero::console_test {
namespace {

// Runs bridge and engine operations against a TConsoleBench, whose string is the scripted keyboard
// input, one answer to a line. The tests then check the printed text, the count of open pages and
// the shared answer state: AnswerText, AnswerIndex and the variable RESPONSE. A question is asked
// in a fixed order: OpenPage, an Ask call that places it, then RunPage, which reads lines until
// one is accepted. That state is global and the bench constructor resets it, so a test that needs
// an earlier answer plants it after building the bench.
TEST(ShowPage, EmptyTextWithNothingPendingShowsNothingAndReadsNothing) {
  TConsoleBench bench("left unread\n");
  Bridge().ShowPage("");
  EXPECT_EQ(bench.Output(), "");
  EXPECT_EQ(bench.Console().OpenPageCount(), 0);
  EXPECT_FALSE(bench.Console().InputEnded());
}

TEST(ShowPage, ShowsTheLabelAndWaitsForOneLine) {
  // The empty first line is the Enter the page waits for; the second is a spare, so the wait is
  // not ended by the end of input.
  TConsoleBench bench("\nnext\n");
  bench.Open(":NOTE\nA short note.\n");
  Bridge().ShowPage(":NOTE");
  EXPECT_NE(bench.Output().find("A short note."), std::string::npos);
  EXPECT_NE(bench.Output().find("(Enter to continue)"), std::string::npos);
  EXPECT_EQ(bench.Console().OpenPageCount(), 0);
}

TEST(ConfirmBox, AfterTheEndOfInputARetryIsTriedOnceThenCancelled) {
  // A scripted run whose disk stays write-protected: one retry, as Enter
  // would give, then Cancel, so the save fails and the run says so.
  TConsoleBench bench("");
  // The limit of 10 makes a box that keeps answering retry fail the test instead of looping for
  // ever. Here the first call gives kRetryCode and retries becomes 1; the second gives back the
  // error code it was asked about, which ends the loop.
  int retries = 0;
  int code = 0;
  while ((code = AskRetry(kDosWriteProtected)) == kRetryCode && retries < 10) ++retries;
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(code, kDosWriteProtected);
  // Another box is answered by the end of input as Enter, the default OK.
  EXPECT_TRUE(bench.Console().ConfirmBox("Leave the lesson?"));
}

TEST(AskNumber, ButtonsForSmallRangesAndAnEntryLineOtherwise) {
  {
    TConsoleBench bench("9\n");
    Bridge().OpenPage();
    // A range of 1 to 9 still gets buttons, shown as position and caption, so "9) 9" is the last
    // one. One number more, as in the next block, switches to the entry line.
    Bridge().AskNumber("", 1, 9);
    Bridge().RunPage();
    EXPECT_NE(bench.Output().find("9) 9"), std::string::npos) << bench.Output();
    EXPECT_EQ(AnswerText(), "9");
    EXPECT_EQ(AnswerIndex(), 9);
  }
  {
    TConsoleBench bench("12\n");
    Bridge().OpenPage();
    Bridge().AskNumber("", 1, 10);
    Bridge().RunPage();
    EXPECT_NE(bench.Output().find("Enter a number from 1 to 10:"), std::string::npos)
        << bench.Output();
    // The entry line takes 12 although the prompt says 1 to 10. The range is not enforced on
    // entry; a caller has to ask CheckNumber afterwards.
    EXPECT_EQ(AnswerText(), "12");
  }
}

TEST(CheckNumber, AcceptsOnlyWholeNumbersInTheRange) {
  const struct {
    const char* answer;
    bool accepted;
    // The value n must hold after the call, for refused answers too: "12" is out of range but
    // still gives 12, while the empty answer gives 0.
    int n;
  } cases[] = {{"7", true, 7}, {"10", true, 10}, {"12", false, 12}, {"", false, 0}, {"0", false, 0}};
  for (const auto& c : cases) {
    TConsoleBench bench;
    AnswerText() = c.answer;
    // Starting from -1, which no case expects, proves that CheckNumber writes n even when it
    // refuses the answer.
    int n = -1;
    EXPECT_EQ(Bridge().CheckNumber(n, 1, 10), c.accepted) << c.answer;
    EXPECT_EQ(n, c.n) << c.answer;
    if (!c.accepted) {
      EXPECT_NE(bench.Output().find(std::string(c.answer) + " is NOT a whole number \nfrom 1 to 10"),
                std::string::npos)
          << bench.Output();
    }
  }
}

TEST(AnswerContains, ComparesInCapitals) {
  TConsoleBench bench;
  AnswerText() = "YES";
  EXPECT_TRUE(Bridge().AnswerContains("y"));
  // The text may match anywhere in the answer, not just at its start; "y" above matches because
  // the argument is raised to capitals too.
  EXPECT_TRUE(Bridge().AnswerContains("ES"));
  EXPECT_FALSE(Bridge().AnswerContains("no"));
}

// Lines before the first @ form the heading, each @ line starts an item, and the lines below it
// describe that item. So Intro is the heading, One is described by a and b, and Two has no
// description.
constexpr const char* kPickerLabel = ":PICK\nIntro\n@One\na\nb\n@Two\n";

TEST(FillPickerFromLabel, ItemsHeadingAndDescriptions) {
  TConsoleBench bench;
  bench.Open(kPickerLabel);
  TListPicker picker;
  // The last argument puts the position before each item, "1. One"; with false, as below, the
  // items keep their bare captions.
  Bridge().FillPickerFromLabel(picker, ":PICK", true);
  EXPECT_EQ(picker.items, (std::vector<std::string>{"1. One", "2. Two"}));
  ASSERT_EQ(picker.pages.size(), 2u);
  ASSERT_NE(picker.pages[0], nullptr);
  // The two description lines flow into one paragraph, joined by a space.
  EXPECT_EQ(picker.pages[0]->Text(), "a b");
  EXPECT_TRUE(picker.twoPane);
  EXPECT_EQ(picker.descriptionRows, 3);
  ASSERT_NE(picker.heading, nullptr);
  EXPECT_EQ(picker.heading->Text(), "Intro");
  Bridge().ClosePicker(picker);

  TListPicker plain;
  Bridge().FillPickerFromLabel(plain, ":PICK", false);
  EXPECT_EQ(plain.items, (std::vector<std::string>{"One", "Two"}));
  Bridge().ClosePicker(plain);
}

TEST(RunListPicker, ChosenItemAndLeaving) {
  {
    TConsoleBench bench("2\n");
    bench.Open(kPickerLabel);
    EXPECT_EQ(Bridge().RunListPicker(":PICK"), 2);
    // The answer is the item as listed, number included, in capitals; the return value is its
    // position counted from 1.
    EXPECT_EQ(AnswerText(), "2. TWO");
    EXPECT_EQ(GetVariable("RESPONSE"), "2. TWO");
    EXPECT_NE(bench.Output().find("  1. One\n      a b\n  2. Two\n"), std::string::npos)
        << bench.Output();
  }
  {
    TConsoleBench bench("\n");
    bench.Open(kPickerLabel);
    // A planted old answer shows that leaving with an empty line clears the answer instead of
    // keeping the previous one.
    AnswerText() = "OLD";
    EXPECT_EQ(Bridge().RunListPicker(":PICK"), 0);
    EXPECT_EQ(AnswerText(), "");
    EXPECT_EQ(GetVariable("RESPONSE"), "");
  }
}

TEST(ChooseFromList, TitleFromTheHeadingOrFromAHeadingLabel) {
  {
    TConsoleBench bench("2\n");
    // Without a leading colon the first argument is itself the list, split at the bars, and the
    // second is the title. The block below passes labels for both, and there each line under
    // :GROUPS is an item.
    EXPECT_EQ(Bridge().ChooseFromList("Ann|Bob|Cy", "Choose your name from the list"), 2);
    EXPECT_EQ(AnswerText(), "BOB");
    EXPECT_NE(bench.Output().find("== Choose your name from the list =="), std::string::npos)
        << bench.Output();
    EXPECT_EQ(bench.Output().find("ESC - "), std::string::npos);
  }
  {
    TConsoleBench bench("1\n");
    // The lines of the heading label have separate roles: the first becomes the title, the second
    // the text shown with it, and the last the words after "ESC - ".
    bench.Open(":HEAD\nClass list\nPick your group.\nNot listed? Leave.\n:GROUPS\nRed\nBlue\n");
    EXPECT_EQ(Bridge().ChooseFromList(":GROUPS", ":HEAD"), 1);
    EXPECT_EQ(AnswerText(), "RED");
    const std::string out = bench.Output();
    EXPECT_NE(out.find("== Class list =="), std::string::npos) << out;
    EXPECT_NE(out.find("Pick your group."), std::string::npos) << out;
    EXPECT_NE(out.find("ESC - Not listed? Leave."), std::string::npos) << out;
  }
}

TEST(ScoreSummary, PhaseAndCumulativeLines) {
  TConsoleBench bench("\n");
  RunState().phaseEarned = 3;
  RunState().phasePossible = 4;
  RunState().cumulativeRight = 2;
  // 2 right of 3 is 66.67 percent and must show as 66: the percentage is cut, not rounded.
  RunState().cumulativeAnswered = 3;
  ShowScoreSummary("");
  const std::string out = bench.Output();
  EXPECT_NE(out.find("You scored 75% on this phase."), std::string::npos) << out;
  EXPECT_NE(out.find("Your cumulative score is 66%."), std::string::npos) << out;
  // Showing the summary also zeroes the phase counters, so points already reported are not counted
  // again in the next phase.
  EXPECT_EQ(RunState().phaseEarned, 0);
  EXPECT_EQ(RunState().phasePossible, 0);
}

TEST(ScoreSummary, NothingToShowWithoutPoints) {
  TConsoleBench bench("unread\n");
  ShowScoreSummary("");
  EXPECT_EQ(bench.Output(), "");
}

TEST(RunSubLesson, KeepsTheCallersQuestion) {
  TConsoleBench bench("\n\n\n");
  bench.Open(":SUB1\nA side page.\n:SUB2\nAnother.\n");
  Bridge().OpenPage();  // the caller's page
  QuestionContext& q = CurrentQuestion();
  q.currentLabel = ":Q5";
  q.tryCounter = 2;
  q.maxTries = 7;
  q.responseCount = 1;
  q.Response(1).tagLabel = ":Q5.A!";
  // Starting at :SUB1 runs on into :SUB2, as the check for "Another." shows; the scripted empty
  // lines answer the waits on the way.
  RunSubLesson(":SUB1");
  // The checks fetch the question again instead of using q, so they test whatever context is
  // current once the sub-lesson has returned.
  EXPECT_EQ(CurrentQuestion().currentLabel, ":Q5");
  EXPECT_EQ(CurrentQuestion().tryCounter, 2);
  EXPECT_EQ(CurrentQuestion().maxTries, 7);
  EXPECT_EQ(CurrentQuestion().Response(1).tagLabel, ":Q5.A!");
  // The one page left is the caller's; the pages the sub-lesson opened must be closed by now.
  EXPECT_EQ(bench.Console().OpenPageCount(), 1);
  EXPECT_NE(bench.Output().find("A side page."), std::string::npos);
  EXPECT_NE(bench.Output().find("Another."), std::string::npos);
}

TEST(RunSubLesson, EmptyLabelLeavesTheCallersPageOpen) {
  TConsoleBench bench;
  Bridge().OpenPage();
  RunSubLesson("");
  EXPECT_EQ(bench.Console().OpenPageCount(), 1);
}

}  // namespace
}  // namespace mero::console_test

namespace mero::console_test {
namespace {

TEST(FreeText, LongLinesAreCutAndTheNextLineIsStillRead) {
  // Of the 5000 letters the first 255 are kept and the rest of that line is dropped. Were the rest
  // left in the input, it would answer the second question in place of "second".
  TConsoleBench bench(std::string(5000, 'a') + "\nsecond\n");
  for (const char* expected : {"255", "second"}) {
    Bridge().OpenPage();
    Bridge().AskFreeText("", "Type", 30, "~Enter~ when done", 1, "");
    Bridge().RunPage();
    Bridge().ClosePage();
    if (std::string(expected) == "255") {
      EXPECT_EQ(AnswerText(), std::string(255, 'A'));
    } else {
      EXPECT_EQ(AnswerText(), "SECOND");
    }
  }
}

TEST(FreeText, ExtraButtonsAndOtherRowButtonsAnswerByCaption) {
  const struct {
    const char* line;
    const char* text;
    // Buttons from SetQuestionButtons count from 41, so Hint is 41 and Give Up 42. Skip is the
    // second button of the question's own row and gives 2. Typed text presses no button and leaves
    // the index as it was.
    int index;
  } cases[] = {
      {"hint", "HINT", 41}, {"Give up", "GIVE UP", 42}, {"Skip", "SKIP", 2}, {"my answer", "MY ANSWER", 7},
  };
  for (const auto& c : cases) {
    TConsoleBench bench(std::string(c.line) + "\n");
    // 7 matches no button here, so finding it afterwards means the index was not touched.
    AnswerIndex() = 7;
    Bridge().OpenPage();
    Bridge().AskFreeText("", "Type", 30, "~Enter~ when done|Skip", 1, "");
    Bridge().SetQuestionButtons("Hint|Give Up");
    Bridge().RunPage();
    EXPECT_EQ(AnswerText(), c.text) << c.line;
    EXPECT_EQ(AnswerIndex(), c.index) << c.line;
  }
}

TEST(ChooseAll, TickedCaptionsJoinedByCommas) {
  TConsoleBench bench("x\n1 3\n");
  Bridge().OpenPage();
  Bridge().AskChooseAll("", "Choose all that apply", "A|B|C", "~Enter~ when done", 1, "");
  Bridge().RunPage();
  EXPECT_EQ(AnswerText(), "A,C");
  // Several ticks have no single position, so the index is 0 and the answer text alone tells what
  // was chosen.
  EXPECT_EQ(AnswerIndex(), 0);
  EXPECT_EQ(GetVariable("RESPONSE"), "A,C");
  // The word that names no entry was refused and asked again.
  EXPECT_NE(bench.Output().find("Please give the numbers or captions"), std::string::npos);
}

TEST(Choice, TriedButtonIsRefusedAndAskedAgain) {
  TConsoleBench bench("2\n1\n");
  Bridge().OpenPage();
  // Choices are marked by button position counted from 1, so this marks No. The line "2" is then
  // refused and "1" answers the repeated question.
  TriedChoices().set(2);
  Bridge().AskChoice("", "Yes|No", 1, "");
  Bridge().RunPage();
  EXPECT_EQ(AnswerText(), "YES");
  EXPECT_EQ(AnswerIndex(), 1);
  EXPECT_NE(bench.Output().find("2) No (tried)"), std::string::npos) << bench.Output();
  EXPECT_NE(bench.Output().find("already tried"), std::string::npos);
}

TEST(Choice, CaptionsWithALineBreakShowOnOneLineAndAnswerByCaption) {
  // The caption of a C tag is the variable C, "Correct.|/": it ends in a line break.
  TConsoleBench bench("correct.\n");
  Bridge().OpenPage();
  Bridge().AskChoice("", "Agree|Correct.\r|Disagree", 1, "");
  Bridge().RunPage();
  EXPECT_EQ(AnswerIndex(), 2);
  // The star follows the default button, here 1. The break inside the second caption is gone from
  // the row, and the typed line matches without it and in any case.
  EXPECT_NE(bench.Output().find("1) Agree *  2) Correct.  3) Disagree\n"), std::string::npos) << bench.Output();
  EXPECT_EQ(bench.Output().find('\r'), std::string::npos) << bench.Output();
}

}  // namespace
}  // namespace mero::console_test
