// Desktop answers in the console's answer syntax.
#include "ui/answer_line.h"

#include <vector>

#include "engine/answer_record.h"
#include "engine/bridge.h"
#include "engine/button_captions.h"
#include "tui/button.h"
#include "ui/menus.h"
#include "ui/question_window.h"
#include "ui/response_area.h"

namespace mero {

// Turns the command that ended a question into the line the console would have accepted. It
// collects button titles by their command's offset from cmResponse, not by child order, then picks
// the source: an extra button's own title, the typed text, the check boxes, or the numbered
// button. cmContinue gives an empty line.
std::string AnswerLineOf(const TQuestionWindow& w, tui::Command c) {
  if (c == cmContinue) return {};
  std::vector<std::string> titles;
  std::string extra;
  for (tui::View* v : w.Children()) {
    const auto* button = dynamic_cast<const tui::Button*>(v);
    if (button == nullptr) continue;
    if (button->command >= cmResponse && button->command < cmExtraButton) {
      const auto k = static_cast<std::size_t>(button->command - cmResponse);
      // Buttons may come in any order; skipped positions stay empty strings.
      if (titles.size() <= k) titles.resize(k + 1);
      titles[k] = button->title;
    }
    if (button->command == c) extra = button->title;
  }
  if (c >= cmExtraButton) return PlainTitle(extra);
  if (c == cmResponse && w.input != nullptr) return TypedAnswerLine(w.input->Text());
  if (c == cmResponse && w.checkBoxes != nullptr) return AnswerText();
  return AnswerLineForButton(titles, c - cmContinue);
}

}  // namespace mero
