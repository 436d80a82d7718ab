// Branch assignment of the responses of a question block.
#include "engine/branching.h"

#include "engine/lesson_loop.h"
#include "engine/question_context.h"
#include "exercise/label_store.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

// The whole list when it has one item, else its item i (empty when absent).
std::string ItemForResponse(const std::string& list, int i) {
  if (list.empty()) return std::string();
  // With "A|B" response 2 gets B, while a single "A" serves every response.
  if (ListCount(list) == 1) return list;
  return ListItem(list, i);
}

void AssignPerResponse(QuestionContext& q, const BranchLists& lists) {
  // A wrong answer can repeat the question by itself only while .NEXTQUESTION names at most one
  // label; with two or more, the labels per response decide.
  const bool progressive = !q.progressiveList.empty() && ListCount(lists.nextQuestion) <= 1;
  for (int i = 1; i <= q.responseCount; ++i) {
    ResponseEntry& r = q.Response(i);
    std::string next;
    // The repeat list is tested first, so it wins over points, listed labels and an active
    // question set.
    if (!lists.repeat.empty() && ListIndexOf(r.tagName, lists.repeat) > 0) {
      next = ":LOOP";
    } else if (r.points == 0 && progressive) {
      next = ":LOOP";
    } else {
      next = ItemForResponse(lists.nextQuestion, i);
      // An active question set replaces even a listed label, but not the ":LOOP" of the branches
      // above.
      if (q.questionSet.Active()) next = ":QSET";
    }
    r.nextLabel = next;
    r.subQuestionLabel = ItemForResponse(lists.subQuestion, i);
  }
}

// Labels named current label + "-" + tag name (or that + "-1") become the
// sub-questions of responses that have none yet.
void AssignSubQuestionsByName(QuestionContext& q) {
  const std::string prefix = q.currentLabel + "-";
  for (const std::string& name : LabelNamesWithPrefix(prefix)) {
    for (int i = 1; i <= q.responseCount; ++i) {
      ResponseEntry& r = q.Response(i);
      // A label given by .SUBQUESTION is kept. For prefix "Q5-" and tag "A" the names "Q5-A" and
      // "Q5-A-1" both fit, and the one met first stays.
      if (!r.subQuestionLabel.empty()) continue;
      const std::string own = prefix + r.tagName;
      if (name == own || name == own + "-1") {
        r.subQuestionLabel = name;
        break;
      }
    }
  }
}

std::string TidyLabel(const std::string& text, const std::string& current) {
  if (text.empty()) return text;
  std::string label = text;
  // The digit test must run before the colon is added: "12" becomes "Q12", then ":Q12".
  if (label[0] >= '0' && label[0] <= '9') label.insert(0, "Q");
  if (label[0] != ':') label.insert(0, ":");
  // Tested after the colon is in place, so "LOOP" and ":LOOP" both lead back to the current label.
  if (label == ":LOOP") return current;
  return label;
}

}  // namespace

void AssignBranches(const BranchLists& lists) {
  QuestionContext& q = CurrentQuestion();
  AssignPerResponse(q, lists);
  AssignSubQuestionsByName(q);

  const std::string dflt = DefaultNextLabel(q.currentLabel);
  if (q.limitLabel.empty()) q.limitLabel = dflt.substr(0, kLimitLabelMax);
  for (int i = 1; i <= q.responseCount; ++i) {
    ResponseEntry& r = q.Response(i);
    // The default is filled in before tidying, so it gets the same form as a listed label. An
    // empty sub-question label has no default and stays empty.
    if (r.nextLabel.empty()) r.nextLabel = dflt;
    r.nextLabel = TidyLabel(r.nextLabel, q.currentLabel);
    r.subQuestionLabel = TidyLabel(r.subQuestionLabel, q.currentLabel);
  }
}

}  // namespace mero
