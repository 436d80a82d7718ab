// Cluster layout in columns, drawing, keys, hot keys and mouse.
#include "tui/cluster.h"

#include <algorithm>
#include <cstring>

#include "tui/group.h"

namespace tui {

// Lays out labelled items in columns and moves a selection among them, while subclasses decide
// what a mark and a press mean. Items fill each column from top to bottom, and drawing, cursor and
// mouse all take positions from ItemPos. HandleEvent moves sel_ through MoveSel and then calls
// Press where the input also activates the item. The data exchanged is value, not sel_; radio
// buttons tie the two together through MovedTo and SyncSel.
Cluster::Cluster(const Rect& bounds, std::vector<std::string> items) : View(bounds), strings_(std::move(items)) {
  // value has 16 bits and check boxes use one for each item.
  if (strings_.size() > 16) strings_.resize(16);
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  state |= sfCursorVis;
  SetCursor(2, 0);
}

int Cluster::Column(int item) const {
  // Columns are as wide as their widest item plus the icon and a gap.
  const int rows = std::max(1, size.y);
  int x = 0;
  // Adds up the columns left of the item. With two rows and captions 3, 5 and 4 wide, item 2 is in
  // column 1 and starts at 5 + 6 = 11.
  for (int col = 0; col < item / rows; ++col) {
    int w = 0;
    for (int i = col * rows; i < (col + 1) * rows && i < ItemCount(); ++i) w = std::max(w, CStrLen(strings_[static_cast<std::size_t>(i)]));
    x += w + 6;
  }
  return x;
}

Point Cluster::ItemPos(int item) const { return {Column(item), item % std::max(1, size.y)}; }

int Cluster::ItemAt(Point local) const {
  // Searched from the last item back, because the test has no right limit: the rightmost column
  // that starts at or before the click wins. Searching forward would give each click to column 0.
  for (int i = ItemCount() - 1; i >= 0; --i) {
    const Point p = ItemPos(i);
    if (local.y == p.y && local.x >= p.x) return i;
  }
  return -1;
}

void Cluster::SetItemEnabled(int item, bool enable) {
  // The mask has 32 bits, and shifting by more would be undefined.
  if (item < 0 || item >= 32) return;
  if (enable) enableMask_ |= 1u << item;
  else enableMask_ &= ~(1u << item);
  DrawView();
}

void Cluster::Draw() {
  const std::uint16_t normal = GetColor(1, 3);
  const std::uint16_t selected = GetColor(2, 3);
  const std::uint16_t disabled = GetColor(4, 4);
  const std::string_view icon = Icon();
  for (int y = 0; y < size.y; ++y) {
    DrawBuffer b;
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(normal & 0xFF), size.x);
    for (int i = y; i < ItemCount(); i += std::max(1, size.y)) {
      const Point p = ItemPos(i);
      // Later columns lie further right, so none of them can fit either.
      if (p.x >= size.x) break;
      std::uint16_t attrs = normal;
      if (!ItemEnabled(i)) attrs = disabled;
      else if (i == sel_ && GetState(sfFocused)) attrs = selected;
      b.MoveStr(p.x, icon, static_cast<std::uint8_t>(attrs & 0xFF));
      if (Mark(i)) b.PutChar(p.x + 2, MarkChar());
      b.MoveCStr(p.x + 5, strings_[static_cast<std::size_t>(i)], attrs);
      if (ShowMarkers() && GetState(sfFocused) && i == sel_) b.PutChar(p.x, 0x10);
    }
    WriteLine(0, y, size.x, 1, b);
  }
  const Point c = ItemPos(sel_);
  cursor = {c.x + 2, c.y};
}

void Cluster::MoveSel(int to) {
  if (to < 0 || to >= ItemCount() || !ItemEnabled(to)) return;
  sel_ = to;
  // Comes before the redraw, so that a radio button's mark moves along with the selection.
  MovedTo(sel_);
  const Point c = ItemPos(sel_);
  SetCursor(c.x + 2, c.y);
  DrawView();
}

void Cluster::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (!(options & ofSelectable)) return;
  if (e.what == evMouseDown) {
    const int i = ItemAt(MakeLocal(e.mouse.where));
    if (i >= 0 && ItemEnabled(i)) {
      MoveSel(i);
      Press(i);
    }
    // Cleared even when the click hit no enabled item.
    ClearEvent(e);
    return;
  }
  if (e.what != evKeyDown) return;
  if (GetState(sfFocused)) {
    const int rows = std::max(1, size.y);
    int to = -1;
    switch (e.key.code) {
      case kbUp: to = sel_ - 1; break;
      case kbDown: to = sel_ + 1; break;
      // Neighbours in a row are size.y items apart.
      case kbLeft: to = sel_ - rows; break;
      case kbRight: to = sel_ + rows; break;
      case kbSpace:
        if (ItemEnabled(sel_)) Press(sel_);
        ClearEvent(e);
        return;
      default: break;
    }
    if (to != -1) {
      // Step over disabled items in the direction of travel.
      const int step = (e.key.code == kbUp || e.key.code == kbLeft) ? -1 : 1;
      // With three rows, Right from item 1 tries 4, and if that is disabled, 7. Running off either
      // end leaves the selection as it was, since MoveSel refuses the index.
      const int stride = (e.key.code == kbUp || e.key.code == kbDown) ? 1 : rows;
      while (to >= 0 && to < ItemCount() && !ItemEnabled(to)) to += step * stride;
      MoveSel(to);
      ClearEvent(e);
      return;
    }
  }
  for (int i = 0; i < ItemCount(); ++i) {
    const unsigned char hot = HotKey(strings_[static_cast<std::size_t>(i)]);
    if (!hot || !ItemEnabled(i)) continue;
    const bool plain = Owner() && Owner()->CurrentPhase() == Phase::PostProcess && e.key.Char() >= 0x20 &&
                       UpCase(e.key.Char()) == hot;
    // The focused cluster accepts a plain hot letter in any phase.
    const bool own = GetState(sfFocused) && e.key.Char() >= 0x20 && UpCase(e.key.Char()) == hot;
    if (e.key.code != AltKey(hot) && !plain && !own) continue;
    // If focus is refused nothing is pressed, but the key is still used up.
    if (Focus()) {
      MoveSel(i);
      Press(i);
    }
    ClearEvent(e);
    return;
  }
}

void Cluster::SetState(std::uint16_t mask, bool enable) {
  View::SetState(mask, enable);
  if ((mask & sfSelected) && enable) SyncSel();
  if (mask & sfFocused) DrawView();
}

void RadioButtons::SyncSel() {
  // A value that names no item leaves the selection alone.
  if (value < ItemCount()) sel_ = value;
}

// rec must have room for DataSize() bytes; copying bytewise asks no alignment of it.
void Cluster::GetData(void* rec) { std::memcpy(rec, &value, sizeof value); }

void Cluster::SetData(const void* rec) {
  std::memcpy(&value, rec, sizeof value);
  DrawView();
}

void RadioButtons::SetData(const void* rec) {
  Cluster::SetData(rec);
  if (value < ItemCount()) sel_ = value;
}

}  // namespace tui
