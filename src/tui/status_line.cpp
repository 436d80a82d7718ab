// Status line drawing, key binding and mouse presses.
#include "tui/status_line.h"

#include "tui/command_set.h"
#include "tui/group.h"

namespace tui {

// Shows the keys and commands that fit the current help context and turns key presses and clicks
// on them into commands. Update fetches the context, Choose picks the matching definition, and
// Draw and ItemAt both walk its items with the same spacing. Since def_ and pressed_ point into
// defs, changing that vector calls for a new Choose before the next draw or event.
StatusLine::StatusLine(const Rect& bounds, std::vector<StatusDef> d) : View(bounds), defs(std::move(d)) {
  eventMask |= evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  Choose(0);
}

void StatusLine::Choose(std::uint16_t ctx) {
  ctx_ = ctx;
  def_ = nullptr;
  // Where ranges overlap the first match wins, so narrow ranges belong before wide ones.
  for (const StatusDef& d : defs) {
    if (ctx >= d.min && ctx <= d.max) {
      def_ = &d;
      break;
    }
  }
  DrawView();
}

void StatusLine::Update() {
  View* top = TopView();
  if (!top) top = Owner();
  const std::uint16_t h = top ? top->GetHelpCtx() : std::uint16_t{hcNoContext};
  // Choosing only on a change saves a redraw at each call.
  if (h != ctx_) Choose(h);
}

std::string StatusLine::Hint(std::uint16_t) { return {}; }

void StatusLine::Draw() {
  DrawBuffer b;
  b.MoveChar(0, ' ', GetColor(1), size.x);
  int x = 1;
  if (def_) {
    for (const StatusItem& it : def_->items) {
      if (it.text.empty()) continue;
      const int l = CStrLen(it.text);
      // An item that does not fit whole ends the row, and the later ones are left out too.
      if (x + l >= size.x) break;
      const bool enabled = CommandEnabled(it.command);
      const bool pressed = &it == pressed_;
      std::uint16_t attrs = enabled ? GetColor(1, 3) : GetColor(2, 2);
      if (pressed) attrs = enabled ? GetColor(4, 6) : GetColor(5, 5);
      // The item's colour covers one blank on each side. Four characters at x = 1 fill columns 0
      // to 5, and the next item's text starts at 7.
      b.MoveChar(x - 1, ' ', static_cast<std::uint8_t>(attrs & 0xFF), l + 2);
      b.MoveCStr(x, it.text, attrs);
      x += l + 2;
    }
  }
  const std::string hint = Hint(ctx_);
  if (!hint.empty() && x + 2 < size.x) {
    b.MoveChar(x, 0xB3, GetColor(1), 1);
    // The hint is cut to the columns left after the divider and a blank.
    b.MoveStr(x + 2, hint.substr(0, static_cast<std::size_t>(size.x - x - 2)), GetColor(1));
  }
  WriteLine(0, 0, size.x, 1, b);
}

const StatusItem* StatusLine::ItemAt(int mx) const {
  if (!def_) return nullptr;
  int x = 1;
  for (const StatusItem& it : def_->items) {
    if (it.text.empty()) continue;
    const int l = CStrLen(it.text);
    // The blanks on both sides count as part of the item, as they are drawn.
    if (mx >= x - 1 && mx < x + l + 1) return &it;
    x += l + 2;
  }
  return nullptr;
}

void StatusLine::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (e.what == evMouseDown) {
    const StatusItem* it = ItemAt(MakeLocal(e.mouse.where).x);
    // A press beside the items is left to the views under it (such as a
    // shorter line of keys drawn over this one).
    if (it == nullptr) return;
    pressed_ = it;
    DrawView();
    Event m;
    while (MouseEvent(m, evMouseMove | evMouseAuto)) {
      // Off the items this becomes null, so letting go there runs nothing.
      const StatusItem* now = MouseInView(m.mouse.where) ? ItemAt(MakeLocal(m.mouse.where).x) : nullptr;
      if (now != pressed_) {
        pressed_ = now;
        DrawView();
      }
    }
    const StatusItem* chosen = pressed_;
    pressed_ = nullptr;
    DrawView();
    // A disabled item can be highlighted, but its command is checked here, after the release,
    // before it is posted.
    if (chosen && CommandEnabled(chosen->command)) PutEvent(Event::Cmd(chosen->command));
    ClearEvent(e);
    return;
  }
  if (e.what == evKeyDown) {
    if (!def_) return;
    for (const StatusItem& it : def_->items) {
      // Items with empty text are not drawn, yet their keys work. A disabled item is passed over,
      // so a later one with the same key can still match.
      if (it.keyCode == 0 || it.keyCode != e.key.code || !CommandEnabled(it.command)) continue;
      // The key event itself becomes the command and is left uncleared, so the caller gets it back
      // as a command.
      e = Event::Cmd(it.command);
      return;
    }
    return;
  }
  // Enabled and disabled items differ in colour, so a changed command set needs a redraw.
  if (e.what == evBroadcast && e.message.command == cmCommandSetChanged) DrawView();
}

}  // namespace tui
