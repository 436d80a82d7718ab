// Normalising branch texts into labels and resolving branches.
#include "engine/normalise_label.h"

#include "engine/question_context.h"
#include "engine/question_set.h"
#include "exercise/page_composer.h"

namespace mero {

namespace {

// Both functions end in NormaliseLabel: ResolveBranch first trades a set expression or an active
// set's :QSET for the label drawn from the question set, so direct and drawn branches come out in
// the same form.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string NormaliseLabel(const std::string& text) {
  std::string label = !text.empty() && text[0] == ':' ? text.substr(1) : text;
  label = ComposedText(label);
  if (label.empty()) return label;
  // The digit is tested before the colon goes in, so 7 becomes Q7 and then :Q7.
  if (IsDigit(label[0])) label.insert(0, "Q");
  if (label[0] != ':') label.insert(0, ":");
  if (label == ":NONE") return std::string();
  if (label == ":LOOP") return CurrentQuestion().currentLabel;
  return label;
}

std::string ResolveBranch(const std::string& text) {
  std::string branch = text;
  if (IsSetExpression(branch)) {
    ReadSetExpression(branch);
    branch = ":QSET";
  }
  if (branch == ":QSET" && CurrentQuestion().questionSet.Active()) {
    branch = NextSetLabel();
  }
  return NormaliseLabel(branch);
}

}  // namespace mero
