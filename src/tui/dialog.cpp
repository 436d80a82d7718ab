// Dialog key and command handling.
#include "tui/dialog.h"

#include "tui/palette.h"

namespace tui {

// Turns Esc, Enter and the four answer commands into the result of a modal dialog: the keys are
// posted as new events, and the answer commands end the loop through EndModal.
Dialog::Dialog(const Rect& bounds, std::string title) : Window(bounds, std::move(title), wnNoNumber) {
  growMode = 0;
  flags = wfMove | wfClose;
  palette = WindowPalette::Gray;
}

void Dialog::HandleEvent(Event& e) {
  Window::HandleEvent(e);
  if (e.what == evKeyDown) {
    if (e.key.code == kbEsc) {
      PutEvent(Event::Cmd(cmCancel));
      ClearEvent(e);
    } else if (e.key.code == kbEnter) {
      PutEvent(Event::Cmd(cmDefault, nullptr, evBroadcast));
      ClearEvent(e);
    }
    return;
  }
  if (e.what != evCommand) return;
  switch (e.message.command) {
    case cmOK:
    case cmCancel:
    case cmYes:
    case cmNo:
      if (!GetState(sfModal)) return;
      EndModal(e.message.command);
      ClearEvent(e);
      return;
    default:
      return;
  }
}

// Cancel passes without asking the window, so refused input cannot hold the user in the dialog.
bool Dialog::Valid(Command c) { return c == cmCancel || Window::Valid(c); }

std::string_view Dialog::GetPalette() const { return pal::kDialog; }

}  // namespace tui
