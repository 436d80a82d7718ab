// Drawing labels and focusing their linked control.
#include "tui/label.h"

#include "tui/group.h"

namespace tui {

// Draws a caption that lights up while its linked control has the focus, and passes the focus
// there on a click or hot key. Focus broadcasts trigger the redraw that updates the light; link
// may be null.
Label::Label(const Rect& bounds, std::string t, View* l) : StaticText(bounds, std::move(t)), link(l) {
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

void Label::Draw() {
  const bool light = link && link->GetState(sfFocused);
  const std::uint16_t attrs = light ? GetColor(2, 3) : GetColor(1, 3);
  DrawBuffer b;
  b.MoveChar(0, ' ', static_cast<std::uint8_t>(attrs & 0xFF), size.x);
  b.MoveCStr(1, text, attrs);
  if (light && ShowMarkers()) b.PutChar(0, 0x10);
  WriteLine(0, 0, size.x, 1, b);
}

void Label::HandleEvent(Event& e) {
  StaticText::HandleEvent(e);
  auto focusLink = [&] {
    if (link && (link->options & ofSelectable) && !link->GetState(sfDisabled)) link->Focus();
    ClearEvent(e);
  };
  if (e.what == evMouseDown) {
    focusLink();
    return;
  }
  if (e.what == evKeyDown) {
    const unsigned char hot = HotKey(text);
    if (!hot) return;
    // A bare letter counts only in the post-process phase, after the focused view could use it, so
    // typing into a field is not taken away. Alt plus the letter needs no such wait.
    const bool plain = Owner() && Owner()->CurrentPhase() == Phase::PostProcess && e.key.Char() >= 0x20 &&
                       UpCase(e.key.Char()) == hot;
    if (e.key.code == AltKey(hot) || plain) focusLink();
    return;
  }
  if (e.what == evBroadcast && (e.message.command == cmReceivedFocus || e.message.command == cmReleasedFocus)) DrawView();
}

}  // namespace tui
