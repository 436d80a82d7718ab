// The mouse dialog and its double-click test field.
#include "tui/mouse_dialog.h"

#include <algorithm>
#include <memory>

#include "tui/application.h"
#include "tui/button.h"
#include "tui/cluster.h"
#include "tui/label.h"
#include "tui/scroll_bar.h"
#include "tui/static_text.h"

namespace tui {

// Lets the user set the double-click interval and try it while the dialog is still open. Moving
// the scroll bar broadcasts a change, which the dialog writes straight into the shared settings,
// so the next press on the test field is judged by the new interval. The reversed buttons wait in
// the check box until the dialog ends. ExecMouseDialog keeps a copy of the old settings to put
// back on Cancel.
DoubleClickTest::DoubleClickTest(const Rect& bounds) : View(bounds) {}

void DoubleClickTest::Draw() {
  const std::uint8_t color = GetColor(seen ? 2 : 1);
  const std::string text = seen ? "Double click seen" : "Double-click here to try";
  DrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  // In a field 34 wide the 24-character prompt starts at column 5; a field narrower than the text
  // starts it at 0.
  b.MoveStr(std::max(0, (size.x - static_cast<int>(text.size())) / 2), text, color);
  WriteLine(0, 0, size.x, 1, b);
}

void DoubleClickTest::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (e.what != evMouseDown) return;
  if (e.mouse.doubleClick) {
    seen = !seen;
    DrawView();
  }
  // Single presses are used up too, though they change nothing.
  ClearEvent(e);
}

MouseDialog::MouseDialog(const MouseSettings& start) : Dialog(Rect(0, 0, 40, 13), "Mouse options") {
  options |= ofCentered;
  speed = new ScrollBar(Rect(3, 4, 37, 5));
  speed->options |= ofSelectable;
  speed->growMode = 0;
  // The division drops the remainder: 450 ms becomes position 4, which Chosen reads back as 400
  // ms. Below 100 ms the clamp gives position 1.
  speed->SetParams(std::clamp(start.doubleClickMs / kDoubleClickStepMs, kFastestPosition, kSlowestPosition),
                   kFastestPosition, kSlowestPosition, 2, 1);
  Insert(new Label(Rect(2, 2, 24, 3), "~M~ouse double click", speed));
  Insert(new StaticText(Rect(3, 3, 8, 4), "Fast"));
  Insert(new StaticText(Rect(33, 3, 37, 4), "Slow"));
  Insert(speed);
  test = new DoubleClickTest(Rect(3, 6, 37, 7));
  Insert(test);
  reverse = new CheckBoxes(Rect(3, 8, 37, 9), {"~R~everse mouse buttons"});
  // Bit 0 stands for the only box, and Chosen tests the same bit.
  reverse->value = start.reverseButtons ? 1 : 0;
  Insert(reverse);
  Insert(new Button(Rect(8, 10, 18, 12), "O~K~", cmOK, bfDefault));
  Insert(new Button(Rect(22, 10, 32, 12), "Cancel", cmCancel, bfNormal));
  speed->Select();
}

MouseSettings MouseDialog::Chosen() const {
  MouseSettings s;
  s.doubleClickMs = speed->value * kDoubleClickStepMs;
  s.reverseButtons = (reverse->value & 1) != 0;
  return s;
}

void MouseDialog::HandleEvent(Event& e) {
  Dialog::HandleEvent(e);
  // The speed is tried out at once on the test field; the buttons change only with OK.
  if (e.what == evBroadcast && e.message.command == cmScrollBarChanged && e.message.infoPtr == speed)
    CurrentMouseSettings().doubleClickMs = Chosen().doubleClickMs;
}

Command ExecMouseDialog(Application& app, std::uint16_t helpContext) {
  // This must be a copy, not a reference, because the dialog changes the shared settings while it
  // runs.
  const MouseSettings before = CurrentMouseSettings();
  auto d = std::make_unique<MouseDialog>(before);
  d->helpCtx = helpContext;
  const Command result = app.ExecDialog(d.get());
  // Cancel has to write the old settings back, since trying out the speed has already changed the
  // interval. The dialog object is still alive here, so its controls can be read.
  CurrentMouseSettings() = result == cmCancel ? before : d->Chosen();
  return result;
}

}  // namespace tui
