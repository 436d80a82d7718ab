// The fatal error box.
#include "ui/error_box.h"

#include <memory>

#include "tui/application.h"
#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/static_text.h"

namespace mero {

tui::Dialog* NewErrorBox(const std::string& text) {
  auto* d = new tui::Dialog(tui::Rect(0, 0, 60, 15), "Error");
  d->options |= tui::ofCentered;
  // The text gets 58 columns and 10 rows inside the frame; row 11 stays blank above the button.
  d->Insert(new tui::StaticText(tui::Rect(1, 1, 59, 11), text));
  auto* ok = new tui::Button(tui::Rect(25, 12, 35, 14), "~O~K", tui::cmOK, tui::bfDefault);
  d->Insert(ok);
  ok->Select();
  return d;
}

void ErrorBox(tui::Application& app, const std::string& text) {
  // The dialog is freed on leaving this function, even if ExecDialog throws.
  std::unique_ptr<tui::Dialog> d(NewErrorBox(text));
  app.ExecDialog(d.get());
}

}  // namespace mero
