// RunQuestion: waits for the student's answer, judges it against the
// responses, shows feedback, records the first try and chooses the next label.
#include "engine/run_question.h"

#include "engine/bridge.h"
#include "engine/free_response_matcher.h"
#include "engine/lesson_error.h"
#include "engine/lesson_loop.h"
#include "engine/normalise_label.h"
#include "engine/present_label.h"
#include "engine/question_context.h"
#include "engine/record_hooks.h"
#include "engine/run_state.h"
#include "engine/variable_tags.h"
#include "services/busy_indicator.h"
#include "services/dialogs.h"
#include "exercise/hypertext.h"
#include "exercise/label_store.h"
#include "exercise/lesson_variables.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

// Sub-questions started from feedback, nested in each other just now.
int gSubQuestionDepth = 0;

// Runs a response's sub-question as a sub-lesson. A sub-question that leads
// back into itself without waiting (a text-less page naming itself) would
// nest without end; past kMaxSubQuestionDepth the run ends with a lesson error.
void RunSubQuestion(const std::string& sub) {
  if (gSubQuestionDepth >= kMaxSubQuestionDepth) {
    LessonError("Sub-questions are nested too deeply.", CurrentQuestion().currentLabel, sub);
  }
  // The destructor lowers the depth even when RunSubLesson is left by an exception, so the count
  // stays in step with the real nesting.
  struct DepthGuard {
    DepthGuard() { ++gSubQuestionDepth; }
    ~DepthGuard() { --gSubQuestionDepth; }
  } guard;
  RunSubLesson(sub);
}

// Number of the first response worth the question's points, 0 for none.
int FirstBestResponse(const QuestionContext& q) {
  // With responses worth 1, 3 and 3 and questionPoints 3 the result is 2. A choose-all sum may
  // match no single response and then gives 0.
  for (int i = 1; i <= q.responseCount; ++i) {
    if (q.Response(i).points == q.questionPoints) return i;
  }
  return 0;
}

// An answer number from the front end, judged as no match when it names no
// response of this question.
int CheckedAnswer(const QuestionContext& q, int index) {
  return index >= 1 && index <= q.responseCount ? index : 0;
}

// The words of the .LIST label in a picker kept open; each chosen word's
// hypertext is shown until the student leaves without choosing.
void RunHypertextBrowser(TBridge& bridge, const std::string& listLabel) {
  TListPicker picker;
  bridge.FillPickerFromLabel(picker, listLabel, false);
  std::string word;
  while (bridge.PickerResult(picker, word) > 0) {
    const std::string target = HypertextOf(word);
    if (target.empty()) {
      InfoBox("No hypertext.");
    } else {
      bridge.OpenLabelWindow(target, kHypertextPage);
    }
  }
  ShowBusyMessage("Going back");
  bridge.FinishListPicker(picker);
}

void AnswerFromList(TBridge& bridge, QuestionContext& q) {
  // Browsing sets no answer, so answerNumber keeps the 1 from RunQuestion and the lesson goes on
  // from response 1.
  if (q.hypertext) {
    RunHypertextBrowser(bridge, q.currentLabel + ".LIST");
    return;
  }
  int n = bridge.RunListPicker(q.currentLabel + ".LIST");
  // A result of 0 counts as the last response, so with four responses it becomes 4.
  if (n == 0) n = q.responseCount;
  q.answerNumber = static_cast<std::int8_t>(CheckedAnswer(q, n));
}

void AnswerChoice(TBridge& bridge, QuestionContext& q) {
  TChoiceSet& tried = TriedChoices();
  tried.reset();
  // Tried choices are marked only on questions that carry points; the set is emptied first so that
  // no marks of an earlier question show.
  if (q.questionPoints > 0) {
    for (int i = 1; i <= q.responseCount; ++i) {
      if (q.Response(i).tried) tried.set(static_cast<std::size_t>(i));
    }
  }
  if (q.responseCount == 1) {
    // A lone button records nothing in the window; it can only mean response 1.
    AnswerIndex() = 1;
    AnswerText() = AnswerCase(ListItem(q.captionList, 1));
  }
  bridge.RunPage();
  q.answerNumber = static_cast<std::int8_t>(CheckedAnswer(q, AnswerIndex()));
}

void AnswerTyped(TBridge& bridge, QuestionContext& q) {
  // The counter is 1 on the first try, so the buttons are set up as the second try starts.
  if (q.tryCounter == 2) bridge.SetQuestionButtons(q.hintText ? "Hint|Give Up" : "Give Up");
  SetFreeAnswerEcho("");
  q.answerNumber = 1;
  bridge.RunPage();
  // Asking for a hint does not use up a try, since only RunQuestion raises the counter, but
  // ShowHint sets hintUsed and that keeps the answer out of the record.
  while (q.hintText && AnswerText() == "HINT") {
    ShowHint();
    bridge.RunPage();
  }
  if (AnswerText() == "GIVE UP") {
    q.gaveUp = true;
    // Returning here leaves answerNumber at 1. Without a .GIVEUP text the best-scoring response is
    // judged instead, with the GU text added ahead of its feedback.
    if (q.giveUpText) {
      ShowGiveUp();
      return;
    }
    bridge.AddText(GetVariable("GU"));
    q.answerNumber = static_cast<std::int8_t>(FirstBestResponse(q));
    return;
  }
  // Several numbers may be ticked, so there is no single response to match; ChooseAllFeedback
  // reads AnswerText itself.
  if (q.showChoices) {
    q.answerNumber = 0;
    return;
  }
  AnswerText() = UpperCase(AnswerText());
  q.answerNumber = static_cast<std::int8_t>(FreeResponseMatch(AnswerText()));
  // Keeps the unmatched text for RecordFirstTry, which passes the echo on as the answer.
  if (q.answerNumber == 0) SetFreeAnswerEcho(AnswerText());
}

void AnswerNumber(TBridge& bridge, QuestionContext& q) {
  int n = 0;
  do {
    bridge.RunPage();
  } while (!bridge.CheckNumber(n, q.low, q.high));
  // Rewritten from the checked number so that the text compares exactly with tag names such as 10.
  AnswerText() = NumToStr(n);
  q.answerNumber = 0;
  // The loop does not stop at a match, so if two tags share a name the later response counts.
  for (int i = 1; i <= q.responseCount; ++i) {
    if (q.Response(i).tagName == AnswerText()) q.answerNumber = static_cast<std::int8_t>(i);
  }
  if (q.kind == QuestionKind::OpenNumber) q.answerNumber = 1;
}

void RecordFirstTry(const QuestionContext& q) {
  TRecordKeeper* keeper = RecordKeeper();
  if (keeper == nullptr || !RecordingSwitch()) return;
  // Only an unaided first answer to a question with points is recorded. The counter has already
  // been raised, so 1 means the first try.
  if (q.questionPoints <= 0 || q.tryCounter != 1 || q.gaveUp || q.hintUsed) return;
  const int k = q.answerNumber;
  if (q.kind == QuestionKind::FreeResponse) {
    // A free response is recorded even when nothing matched, with 0 points; the other kinds need a
    // judged response.
    keeper->RecordFirstTry(q.currentLabel, FreeAnswerEcho(), k > 0 ? q.Response(k).points : 0);
    return;
  }
  if (k <= 0) return;
  const std::string caption = ListItem(q.captionList, k);
  // The first character of the caption serves as the answer key, so a caption starting "B." is
  // recorded as B.
  keeper->RecordFirstTry(q.currentLabel, caption.substr(0, 1), q.Response(k).points);
}

// Line 1 of a feedback label is blank or the label has no text.
bool HasNoFeedback(const std::string& tagLabel) {
  return tagLabel.empty() || TrimLeft(GetLabelLine(tagLabel, 1)).empty();
}

void MoreInformation(TBridge& bridge, const QuestionContext& q) {
  bridge.OpenPage();
  bridge.AskChoice("<MORE>", "Yes|No", 1, "");
  bridge.RunPage();
  bridge.ClosePage();
  if (bridge.AnswerContains("Y")) bridge.ShowPage(q.currentLabel + ".MORE");
}

void ResponseFeedback(TBridge& bridge, QuestionContext& q, std::string& label) {
  const std::string current = q.currentLabel;
  ResponseEntry& r = q.Response(q.answerNumber);
  r.tried = true;
  // Resolved once and before any feedback: with an active set ResolveBranch draws a question, so a
  // second call would use up another one.
  label = NextAfterFeedback(current, ResolveBranch(r.nextLabel));
  std::string feedback = HasNoFeedback(r.tagLabel) ? std::string() : r.tagLabel;
  // A response worth nothing and without text of its own falls back on the progressive list, where
  // try 2 shows item 2.
  if (r.points == 0 && !q.progressiveList.empty() && feedback.empty()) {
    feedback = ListItem(q.progressiveList, q.tryCounter);
  }
  const std::string sub = NormaliseLabel(r.subQuestionLabel);
  const bool leaving = label != current;
  if (!sub.empty()) {
    if (!feedback.empty()) bridge.ShowPage(feedback);
    RunSubQuestion(sub);
    // The end text has to wait until the sub-question is over, so it gets its own page here.
    // Without a sub-question it is joined to the feedback, as in :Q1.A|/|:Q1.END|.
    if (leaving && q.endText) bridge.ShowPage(current + ".END");
  } else {
    if (leaving && q.endText) feedback += "|/|" + current + ".END|";
    if (!feedback.empty()) bridge.ShowPage(feedback);
  }
  if (leaving && q.moreText) MoreInformation(bridge, q);
}

void NoMatchFeedback(TBridge& bridge, const QuestionContext& q, const std::string& label) {
  // The first source that applies wins: the progressive item for this try, the hint once maxTries
  // is reached, the .NOMATCH text, then the NR variable.
  const std::string feedback = ListItem(q.progressiveList, q.tryCounter);
  if (!feedback.empty()) {
    bridge.ShowPage(feedback);
    return;
  }
  if (q.kind == QuestionKind::FreeResponse && q.tryCounter >= q.maxTries && q.hintText) {
    ShowHint();
    return;
  }
  if (q.noMatchText) {
    // Uses the same test as ApplyTryLimit and must stay in step with it. With a limit of 3, tries
    // 1 and 2 show .NOMATCH, while on try 3 the student is moved on without it.
    const bool limitReached = label == q.currentLabel && q.limitTries > 0 && q.tryCounter >= q.limitTries;
    if (!limitReached) bridge.ShowPage(q.currentLabel + ".NOMATCH");
    return;
  }
  bridge.ShowPage(GetVariable("NR"));
}

// True when number occurs as one whole item of the comma-separated answer.
bool Ticked(const std::string& answer, const std::string& number) {
  // Whole items are compared, so 1 is not found in "10,12". Allowing start to equal the size lets
  // an empty last item be looked at before the loop ends.
  std::size_t start = 0;
  while (start <= answer.size()) {
    std::size_t comma = answer.find(',', start);
    if (comma == std::string::npos) comma = answer.size();
    if (Trim(answer.substr(start, comma - start)) == number) return true;
    start = comma + 1;
  }
  return false;
}

void ChooseAllFeedback(TBridge& bridge, QuestionContext& q, std::string& label) {
  const std::string saved = AnswerText();
  for (int i = 1; i <= q.responseCount; ++i) {
    // A sub-question run in the previous round may have replaced the answer, so each round starts
    // from the saved text.
    AnswerText() = saved;
    const bool ticked = Ticked(UpperCase(AnswerText()), NumToStr(i));
    // Item i of either list belongs to response i, so both lists need one entry per choice, in
    // response order.
    bridge.AddText(ListItem(ticked ? q.pickedList : q.skippedList, i));
    bridge.AddText(q.Response(i).tagLabel);
    const std::string sub = NormaliseLabel(q.Response(i).subQuestionLabel);
    if (!sub.empty()) RunSubQuestion(sub);
  }
  // The branch comes from response 1 whatever was ticked.
  label = ResolveBranch(q.Response(1).nextLabel);
  bridge.ShowPage("");
}

void ApplyTryLimit(TBridge& bridge, const QuestionContext& q, std::string& label) {
  // Acts only when the lesson would stay on this question. With limitTries 2 the first try returns
  // here and the second goes on to the limit label.
  if (label != q.currentLabel || q.limitTries <= 0 || q.tryCounter < q.limitTries) return;
  if (q.limitMessage) {
    const std::string message = q.currentLabel + ".LIMITMESSAGE";
    bridge.ShowPage(q.endText ? message + "|/|" + q.currentLabel + ".END" : message);
  }
  // NormaliseLabel rather than ResolveBranch, so a limit label neither starts a question set nor
  // draws from one.
  label = NormaliseLabel(q.limitLabel);
}

}  // namespace

std::string NextAfterFeedback(const std::string& current, const std::string& next) {
  // An introduction that would return goes on to the first question; every other branch passes
  // through unchanged.
  return current == ":INTRO" && next == ":RETURN" ? std::string(":Q1") : next;
}

void ShowHint() {
  TBridge& bridge = Bridge();
  bridge.AddText("^THint");
  bridge.ShowPage(CurrentQuestion().currentLabel + ".HINT");
  CurrentQuestion().hintUsed = true;
}

void ShowGiveUp() {
  TBridge& bridge = Bridge();
  bridge.AddText("^TGive Up");
  bridge.ShowPage(CurrentQuestion().currentLabel + ".GIVEUP");
}

void RunQuestion(std::string& label) {
  TBridge& bridge = Bridge();
  QuestionContext& q = CurrentQuestion();
  // Raised before the answer is read, because the buttons, progressive items, try limits and
  // first-try record all count from 1. PresentLabel sets it back to 0.
  q.tryCounter = static_cast<std::int16_t>(q.tryCounter + 1);
  q.answerNumber = 1;
  // Tested before the kind, since PresentLabel puts up no choice buttons for a choice question
  // with a list.
  if (q.list) {
    AnswerFromList(bridge, q);
  } else if (q.kind == QuestionKind::Choice) {
    AnswerChoice(bridge, q);
  } else if (q.kind == QuestionKind::FreeResponse || q.kind == QuestionKind::ChooseAll) {
    AnswerTyped(bridge, q);
  } else if (q.kind == QuestionKind::Number || q.kind == QuestionKind::OpenNumber) {
    AnswerNumber(bridge, q);
  } else {
    bridge.RunPage();
  }
  // Never judge a response the table does not hold (a question without
  // responses, or a number from the front end beyond them).
  if (q.answerNumber > q.responseCount) q.answerNumber = 0;
  SetResponseVariable(AnswerText());
  // Must come before the feedback: NoMatchFeedback can show a hint, and the hintUsed it sets would
  // suppress the record of this try.
  RecordFirstTry(q);
  if (q.showChoices) {
    ChooseAllFeedback(bridge, q, label);
  } else if (q.answerNumber <= 0) {
    NoMatchFeedback(bridge, q, label);
  } else {
    ResponseFeedback(bridge, q, label);
  }
  // Runs last because it compares the label the feedback chose with the current one.
  ApplyTryLimit(bridge, q, label);
}

void RunOptionKeyAction(const std::string& label) {
  // Copies, not references, since the sub-lesson writes to the same answer variables.
  const std::string text = AnswerText();
  const int index = AnswerIndex();
  RunSubLesson(label);
  AnswerText() = text;
  AnswerIndex() = static_cast<std::int16_t>(index);
}

}  // namespace mero
