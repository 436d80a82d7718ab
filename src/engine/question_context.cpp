// The run's one question context and the maximum points global.
#include "engine/question_context.h"

#include <utility>

namespace mero {

namespace {
// Keeps the one question context and the maximum points that the whole engine shares.
// CurrentQuestion hands out a reference, so a change made by the parse is what the answer and
// feedback steps see, and a reference held across a reset shows the cleared state.
// ResetQuestionEngine clears both at the start of a run, while the context's own Reset leaves the
// maximum points alone.
QuestionContext gContext;
// Lives outside the context, so copying the context aside and back does not restore it.
std::int16_t gMaximumPoints = 0;
}  // namespace

void QuestionContext::Reset() {
  // Every member as a new context has it, the strings cleared in place.
  static const QuestionContext fresh;
  currentLabel.clear();
  kind = fresh.kind;
  maxTries = fresh.maxTries;
  tryCounter = fresh.tryCounter;
  answerNumber = fresh.answerNumber;
  responseCount = fresh.responseCount;
  questionPoints = fresh.questionPoints;
  low = fresh.low;
  high = fresh.high;
  report = giveUpText = hintText = list = hypertext = help = false;
  noMatchText = endText = print = showChoices = moreText = limitMessage = false;
  hintUsed = gaveUp = false;
  questionSet.mode = fresh.questionSet.mode;
  questionSet.remaining.clear();
  questionSet.questionsLeft = fresh.questionSet.questionsLeft;
  questionSet.exitLabel.clear();
  pickedList.clear();
  skippedList.clear();
  progressiveList.clear();
  limitTries = fresh.limitTries;
  limitLabel.clear();
  // Goes through all 20 slots, not just those below the old responseCount, so no earlier label or
  // tried mark stays behind.
  for (ResponseEntry& r : responses) r.Clear();
  captionList.clear();
  unreadTags.clear();
}

QuestionContext& CurrentQuestion() { return gContext; }

std::int16_t MaximumPoints() { return gMaximumPoints; }

void SetMaximumPoints(std::int16_t points) { gMaximumPoints = points; }

// Leaves out the try counter, answer number, answer flags, tried marks and question set, so
// contexts with equal dumps may still differ; operator== compares those too.
std::string DumpQuestionContext(const QuestionContext& q) {
  std::string out = "kind " + std::to_string(static_cast<int>(q.kind)) + " points " +
                    std::to_string(q.questionPoints) + " responses " +
                    std::to_string(q.responseCount) + "\n";
  const std::pair<bool, const char*> flags[] = {
      {q.report, "report"},     {q.giveUpText, "giveup"},     {q.hintText, "hint"},
      {q.list, "list"},         {q.hypertext, "hypertext"},   {q.help, "help"},
      {q.noMatchText, "nomatch"}, {q.endText, "end"},         {q.print, "print"},
      {q.showChoices, "showchoices"}, {q.moreText, "more"},   {q.limitMessage, "limitmessage"},
  };
  out += "flags";
  for (const auto& [on, name] : flags) {
    if (on) out += std::string(" ") + name;
  }
  out += "\n";
  // 0..0 stands for no range: ReadNumChoices rejects equal ends, so a parsed range has at least
  // one end that is not 0.
  if (q.low != 0 || q.high != 0) {
    out += "range " + std::to_string(q.low) + ".." + std::to_string(q.high) + "\n";
  }
  out += "maxtries " + std::to_string(q.maxTries) + " limit " + std::to_string(q.limitTries) +
         " " + q.limitLabel + "\n";
  if (!q.captionList.empty()) out += "captions " + q.captionList + "\n";
  if (!q.progressiveList.empty()) out += "progressive " + q.progressiveList + "\n";
  if (!q.pickedList.empty()) out += "picked " + q.pickedList + "\n";
  if (!q.skippedList.empty()) out += "skipped " + q.skippedList + "\n";
  // Stops at responseCount because later slots can hold rows of an earlier question.
  for (int i = 1; i <= q.responseCount; ++i) {
    const ResponseEntry& r = q.Response(i);
    out += std::to_string(i) + " " + r.tagName + " " + std::to_string(r.points) + " " +
           r.tagLabel + " -> " + r.nextLabel;
    if (!r.subQuestionLabel.empty()) out += " / " + r.subQuestionLabel;
    out += "\n";
  }
  return out;
}

void ResetQuestionEngine() {
  gContext.Reset();
  gMaximumPoints = 0;
}

}  // namespace mero
