// Drawing and pressing buttons.
#include "tui/button.h"

#include <algorithm>

#include "tui/command_set.h"
#include "tui/group.h"

namespace tui {

// Paints a push button and turns clicks, hot keys, Space and broadcasts into its command.
// HandleEvent decides whether an input counts as a press, and Press then sends the command. The
// bfDefault flag marks the button that is the default by design, while amDefault_ tells whether a
// button is the default right now. A plain button that gains focus borrows that role through
// cmGrabDefault and gives it back with cmReleaseDefault. The disabled look follows the command
// set, read once here and again on each cmCommandSetChanged.
Button::Button(const Rect& bounds, std::string t, Command c, std::uint8_t f)
    : View(bounds), title(std::move(t)), command(c), flags(f), amDefault_((f & bfDefault) != 0) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
  if (!CommandEnabled(c)) state |= sfDisabled;
}

void Button::Draw() { DrawFace(false); }

void Button::DrawFace(bool down) {
  std::uint16_t attrs;
  // The first match wins, so a disabled button looks disabled even while it is selected or the
  // default.
  if (GetState(sfDisabled)) attrs = GetColor(4, 4);
  else if (GetState(sfSelected) && GetState(sfActive)) attrs = GetColor(3, 5);
  else if (amDefault_) attrs = GetColor(2, 5);
  else attrs = GetColor(1, 5);
  const std::uint8_t face = static_cast<std::uint8_t>(attrs & 0xFF);
  const std::uint8_t shadow = GetColor(6);
  const int s = size.x - 1;
  const int titleRow = size.y / 2 - 1;
  for (int y = 0; y <= size.y - 2; ++y) {
    DrawBuffer b;
    b.MoveChar(0, ' ', face, size.x);
    b.MoveChar(s, ' ', shadow, 1);
    if (down) {
      b.MoveChar(0, ' ', shadow, 1);
    } else {
      // The top cell is a lower half block and those below are full, so the shadow starts half a
      // row down.
      b.MoveChar(s, y == 0 ? 0xDC : 0xDB, shadow, 1);
    }
    const int from = down ? 1 : 0;
    if (y == titleRow && !title.empty()) {
      const int l = CStrLen(title);
      // With size.x 12, s is 11 and "OK" starts at (11 - 2) / 2 = 4, or at 5 when drawn down. A
      // caption too long for the face gives a negative start, which the next line raises to 1.
      int x = (flags & bfLeftJust) ? 1 : (s - l) / 2;
      x = std::max(x, 1) + from;
      // A caption longer than the face is cut there: the shadow column stays.
      const Cell edge = b[s];
      b.MoveCStr(x, title, attrs);
      b[s] = edge;
      // The focus markers go on the face's blank ends; on a face no wider than its caption
      // (a crowded row) the right one is left out rather than hide the caption's last letter.
      if (ShowMarkers() && GetState(sfSelected) && !down) {
        b.PutChar(from, 0x10);
        if (s - 1 > x && x + l != s) b.PutChar(s - 1, 0x11);
      }
    }
    WriteLine(0, y, size.x, 1, b);
  }
  DrawBuffer bottom;
  bottom.MoveChar(0, ' ', shadow, size.x);
  if (!down) bottom.MoveChar(1, 0xDF, shadow, s);
  WriteLine(0, size.y - 1, size.x, 1, bottom);
}

void Button::HandleEvent(Event& e) {
  if (e.what == evMouseDown) {
    if (GetState(sfDisabled)) {
      ClearEvent(e);
      return;
    }
    const Point local = MakeLocal(e.mouse.where);
    // A click on the shadow column is left uncleared.
    if (local.x >= size.x - 1) return;
    View::HandleEvent(e);
    // Pressed when the button is released on it; a wait ended by anything else presses nothing.
    bool inside = false;
    Event m;
    // Moves and auto events are dropped; the event that ends the wait stays in m and is judged
    // below.
    while (MouseEvent(m, evMouseMove | evMouseAuto)) {
    }
    if (m.what == evMouseUp) {
      const Point l = MakeLocal(m.mouse.where);
      inside = l.x >= 0 && l.x < size.x - 1 && l.y >= 0 && l.y < size.y - 1;
    }
    if (inside) Press();
    ClearEvent(e);
    return;
  }
  View::HandleEvent(e);
  if (e.what == evKeyDown) {
    if (GetState(sfDisabled)) return;
    const unsigned char hot = HotKey(title);
    const bool altHot = hot && e.key.code == AltKey(hot);
    // An unmodified letter counts only in the post-process phase, while the Alt form works in
    // whichever phase delivers it.
    const bool plainHot = hot && Owner() && Owner()->CurrentPhase() == Phase::PostProcess && e.key.Char() >= 0x20 &&
                          UpCase(e.key.Char()) == hot;
    const bool space = GetState(sfFocused) && e.key.code == kbSpace;
    if (altHot || plainHot || space) {
      if (flags & bfGrabFocus) Focus();
      Press();
      ClearEvent(e);
    }
    return;
  }
  if (e.what != evBroadcast) return;
  switch (e.message.command) {
    case cmDefault:
      if (amDefault_ && !GetState(sfDisabled)) {
        Press();
        ClearEvent(e);
      }
      return;
    case cmGrabDefault:
    case cmReleaseDefault:
      // Only the default by design reacts: it steps back on a grab and takes the role again on a
      // release.
      if (flags & bfDefault) {
        amDefault_ = e.message.command == cmReleaseDefault;
        DrawView();
      }
      return;
    case cmCommandSetChanged:
      // Equal values mean the two are out of step: disabled with an enabled command, or the
      // reverse.
      if (GetState(sfDisabled) == CommandEnabled(command)) SetState(sfDisabled, !CommandEnabled(command));
      return;
    default:
      return;
  }
}

void Button::SetState(std::uint16_t mask, bool enable) {
  View::SetState(mask, enable);
  if (mask & (sfSelected | sfActive)) DrawView();
  if (mask & sfFocused) MakeDefault(enable);
}

void Button::MakeDefault(bool enable) {
  if (flags & bfDefault) return;
  Message(Owner(), evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault_ = enable;
  DrawView();
}

void Button::Press() {
  // The history broadcast goes out before the command, whichever way the command is sent.
  Message(Owner(), evBroadcast, cmRecordHistory, this);
  if (flags & bfBroadcast) {
    Message(Owner(), evBroadcast, command, this);
    return;
  }
  PutEvent(Event::Cmd(command, this));
}

}  // namespace tui
