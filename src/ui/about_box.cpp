// The About box.
#include "ui/about_box.h"

#include <memory>

#include "services/fatal.h"
#include "tui/application.h"
#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/static_text.h"

namespace mero {

// Composes the About text and puts it in a centred dialog with an OK button, which AboutBox then
// runs modally.
std::string AboutProductLine() {
  return "MERO runner for QEL lessons (" + BuildDateText() + ")";
}

std::string AboutText() {
  const std::string centre(1, '\x03');
  return centre + "\r" + centre + AboutProductLine() + "\r" + centre + "\r" + centre +
         ExerciseTitleLine();
}

tui::Dialog* NewAboutBox() {
  auto* d = new tui::Dialog(tui::Rect(0, 0, 60, 18), "About");
  d->options |= tui::ofCentered;
  tui::Rect r = d->GetExtent();
  r.Grow(-1, -1);
  // Leaves the text rows 1 to 13, clear of the button that starts at row 15.
  r.b.y -= 3;
  d->Insert(new tui::StaticText(r, AboutText()));
  auto* ok = new tui::Button(tui::Rect(25, 15, 35, 17), "~O~K", tui::cmOK, tui::bfDefault);
  d->Insert(ok);
  // Must follow Insert, since Select does nothing without an owner.
  ok->Select();
  return d;
}

void AboutBox(tui::Application& app) {
  std::unique_ptr<tui::Dialog> d(NewAboutBox());
  if (!d->Valid(tui::cmValid)) return;
  app.ExecDialog(d.get());
}

}  // namespace mero
