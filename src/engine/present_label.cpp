// PresentLabel: opens a label's page, shows its text, reads its question
// block and puts up the response controls for its kind.
#include "engine/present_label.h"

#include "engine/bridge.h"
#include "engine/question_block.h"
#include "engine/question_context.h"
#include "engine/variable_tags.h"
#include "exercise/lesson_variables.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

constexpr const char* kEnterWhenDone = "~Enter~ when done";

// The numbers low to high as a bar list, as many whole items as a short
// string holds.
std::string NumberItems(int low, int high) {
  std::string items;
  for (int n = low; n <= high; ++n) {
    const std::string item = NumToStr(n);
    if (items.size() + item.size() + 1 > kShortStringMax) break;
    ListAppend(items, item);
  }
  return items;
}

void PutUpControls(TBridge& bridge, const QuestionContext& q) {
  switch (q.kind) {
    case QuestionKind::Choice:
      if (!q.list) bridge.AskChoice("", q.captionList, 1, "");
      return;
    case QuestionKind::FreeResponse:
      bridge.AskFreeText("", GetVariable("SR"), 30, kEnterWhenDone, 1, "");
      return;
    case QuestionKind::Number:
    case QuestionKind::OpenNumber:
      bridge.AskNumber("", q.low, q.high);
      return;
    case QuestionKind::ChooseAll:
      bridge.AskChooseAll("", "Choose all that apply", NumberItems(q.low, q.high), kEnterWhenDone, 1, "");
      return;
    default:
      bridge.SetPageKind(kTextPageKind);
      return;
  }
}

}  // namespace

void PresentLabel(const std::string& label) {
  TBridge& bridge = Bridge();
  QuestionContext& q = CurrentQuestion();
  if (!q.currentLabel.empty()) bridge.ClosePage();
  q.currentLabel = UpperCase(label);
  ApplyVariableTags(q.currentLabel);
  bridge.OpenPage();
  bridge.ShowTextIfLabel(q.currentLabel);
  ParseQuestionBlock(q.currentLabel);
  q.tryCounter = 0;
  for (ResponseEntry& r : q.responses) r.tried = false;
  PutUpControls(bridge, q);
}

}  // namespace mero
