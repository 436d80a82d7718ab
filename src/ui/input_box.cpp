// InputBox with a masked input line (student IDs).
#include "ui/input_box.h"

#include <memory>

#include "tui/application.h"
#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/draw_buffer.h"
#include "tui/label.h"
#include "ui/masked_input_line.h"

namespace mero {

// The input line starts after the prompt: in this dialog of 60 by 8, a prompt 10 wide puts the
// label at columns 2 to 12 and the line at 14 to 56. The prompt must be at most 52 wide to leave
// the line a column.
tui::Dialog* NewInputBox(const std::string& prompt, TMaskedInputLine** lineOut) {
  auto* d = new tui::Dialog(tui::Rect(10, 9, 70, 17), "");
  const int w = d->size.x;
  const int h = d->size.y;
  const int promptWidth = tui::CStrLen(prompt);
  auto* line = new TMaskedInputLine(tui::Rect(promptWidth + 4, 2, w - 3, 3), kInputBoxLimit);
  // The line is created first because the label is given a pointer to it.
  d->Insert(line);
  d->Insert(new tui::Label(tui::Rect(2, 2, promptWidth + 3, 3), prompt, line));
  d->Insert(new tui::Button(tui::Rect(w - 24, h - 4, w - 14, h - 2), "O~K~", tui::cmOK, tui::bfDefault));
  d->Insert(new tui::Button(tui::Rect(w - 12, h - 4, w - 2, h - 2), "Cancel", tui::cmCancel, tui::bfNormal));
  line->Select();
  if (lineOut != nullptr) *lineOut = line;
  return d;
}

tui::Command InputBox(tui::Application& app, const std::string& prompt, std::string& text) {
  text.clear();
  TMaskedInputLine* line = nullptr;
  std::unique_ptr<tui::Dialog> d(NewInputBox(prompt, &line));
  const tui::Command result = app.ExecDialog(d.get());
  // The text is copied while the dialog still exists. After a cancel it stays empty, since it was
  // cleared at the start.
  if (result != tui::cmCancel) text = line->Text();
  return result;
}

}  // namespace mero
