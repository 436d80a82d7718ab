// Building and running message boxes and the input box.
#include "tui/message_box.h"

#include <memory>
#include <vector>

#include "tui/application.h"
#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/static_text.h"

namespace tui {

// Builds small modal dialogs, runs them through the application and returns the resulting command.
// MessageBox centres a fixed-size box on the desktop and passes it to MessageBoxRect, which takes
// the title and buttons from the option bits. InputBox lays out its own dialog around an input
// line. With no application, all three return cmCancel without showing anything.
std::string_view MessageBoxTitle(std::uint16_t options) {
  switch (options & 0x03) {
    case mfError: return "Error";
    case mfInformation: return "Information";
    case mfConfirmation: return "Confirm";
    default: return "Warning";
  }
}

Command MessageBoxRect(const Rect& r, std::string_view msg, std::uint16_t options) {
  Application* app = TheApp();
  if (!app) return cmCancel;
  auto dialog = std::make_unique<Dialog>(r, std::string(MessageBoxTitle(options)));
  const int w = r.Width(), h = r.Height();
  dialog->Insert(new StaticText(Rect(3, 2, w - 2, h - 3), std::string(msg)));
  struct Choice { std::uint16_t flag; const char* title; Command command; };
  // Table order sets button order, whatever the flag values.
  const Choice choices[] = {{mfYesButton, "~Y~es", cmYes}, {mfNoButton, "~N~o", cmNo},
                            {mfOKButton, "O~K~", cmOK}, {mfCancelButton, "Cancel", cmCancel}};
  std::vector<const Choice*> shown;
  for (const Choice& c : choices)
    if (options & c.flag) shown.push_back(&c);
  const int n = static_cast<int>(shown.size());
  // Centres buttons 10 wide with gaps of 2: for w = 40 and two buttons, x = (40 - 22) / 2 = 9, and
  // the second starts at 21.
  int x = (w - (n * 10 + (n - 1) * 2)) / 2;
  Button* first = nullptr;
  for (const Choice* c : shown) {
    // The first button shown becomes the default and later gets the focus.
    auto* b = new Button(Rect(x, h - 3, x + 10, h - 1), c->title, c->command, first ? bfNormal : bfDefault);
    dialog->Insert(b);
    if (!first) first = b;
    x += 12;
  }
  if (first) first->Select();
  const Command result = app->ExecDialog(dialog.get());
  return result;
}

Command MessageBox(std::string_view msg, std::uint16_t options) {
  Application* app = TheApp();
  if (!app) return cmCancel;
  const Rect d = app->GetDesktop()->GetExtent();
  const int w = 40, h = 9;
  const int x = (d.Width() - w) / 2, y = (d.Height() - h) / 2;
  return MessageBoxRect(Rect(x, y, x + w, y + h), msg, options);
}

Command InputBox(std::string_view title, std::string_view label, std::string& s, int limit) {
  Application* app = TheApp();
  if (!app) return cmCancel;
  const Rect d = app->GetDesktop()->GetExtent();
  const int w = 60, h = 8;
  const int x0 = (d.Width() - w) / 2, y0 = (d.Height() - h) / 2;
  auto dialog = std::make_unique<Dialog>(Rect(x0, y0, x0 + w, y0 + h), std::string(title));
  // Sets where the input starts: a label 6 columns wide puts it at column 10, and a longer label
  // leaves it less room.
  const int labelWidth = CStrLen(label);
  auto* input = new InputLine(Rect(4 + labelWidth, 2, w - 3, 3), limit);
  dialog->Insert(input);
  dialog->Insert(new Label(Rect(2, 2, 3 + labelWidth, 3), std::string(label), input));
  dialog->Insert(new Button(Rect(w - 24, h - 3, w - 14, h - 1), "O~K~", cmOK, bfDefault));
  dialog->Insert(new Button(Rect(w - 12, h - 3, w - 2, h - 1), "Cancel", cmCancel, bfNormal));
  input->SetText(s);
  input->Select();
  const Command result = app->ExecDialog(dialog.get());
  // Cancelling leaves the caller's string untouched.
  if (result != cmCancel) s = input->Text();
  return result;
}

}  // namespace tui
