// Drawing and moving through lists; list boxes and incremental search.
#include "tui/list_viewer.h"

#include <algorithm>
#include <cstring>

#include "tui/group.h"
#include "tui/scroll_bar.h"

namespace tui {

// Shows a range of items in one or more columns, filled downwards and then to the right, and keeps
// focused, topItem and the vertical scroll bar in step. Keys, wheel, clicks and scroll bar
// broadcasts go through FocusItemNum, which limits the index, to the virtual FocusItem, which
// scrolls and redraws. ListBox supplies the text from a vector of strings. SortedListBox adds a
// search by typed prefix, overriding FocusItem so that moving in another way ends the search.
ListViewer::ListViewer(const Rect& bounds, int cols, ScrollBar* h, ScrollBar* v)
    : View(bounds), numCols(std::max(1, cols)), hScrollBar(h), vScrollBar(v) {
  options |= ofFirstClick | ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
  if (vScrollBar) vScrollBar->SetStep(std::max(1, size.y * numCols - 1), 1);
}

std::string ListViewer::GetText(int, int) const { return {}; }

void ListViewer::ChangeBounds(const Rect& bounds) {
  View::ChangeBounds(bounds);
  if (vScrollBar) vScrollBar->SetStep(std::max(1, size.y * numCols - 1), 1);
}

void ListViewer::Draw() {
  const bool active = GetState(sfSelected | sfActive);
  const std::uint8_t normal = GetColor(active ? 1 : 2);
  const std::uint8_t focusedColor = GetColor(3);
  const std::uint8_t selectedColor = GetColor(4);
  const std::uint8_t divider = GetColor(5);
  // Each column includes its divider cell. A width of 41 with 2 columns gives 21: text in cells 0
  // to 19, the divider at 20, and the second column from 21.
  const int colWidth = size.x / numCols + 1;
  const int indent = hScrollBar ? hScrollBar->value : 0;
  for (int y = 0; y < size.y; ++y) {
    DrawBuffer b;
    b.MoveChar(0, ' ', normal, size.x);
    for (int col = 0; col < numCols; ++col) {
      const int item = col * size.y + y + topItem;
      const int x = col * colWidth;
      const int w = std::min(colWidth - 1, size.x - x);
      std::uint8_t color = normal;
      if (item < range_) {
        if (item == focused && GetState(sfFocused) && active) color = focusedColor;
        else if (IsSelected(item)) color = selectedColor;
      }
      b.MoveChar(x, ' ', color, w);
      if (item < range_) {
        std::string t = GetText(item, 255);
        // An indent past the end of the text must give an empty string here, as substr would
        // throw.
        t = indent < static_cast<int>(t.size()) ? t.substr(static_cast<std::size_t>(indent)) : std::string();
        b.MoveStr(x + 1, t.substr(0, static_cast<std::size_t>(std::max(0, w - 1))), color);
        if (ShowMarkers() && item == focused && GetState(sfFocused)) b.PutChar(x, 0x10);
      } else if (item == 0 && col == 0) {
        b.MoveStr(1, "<empty>", GetColor(1));
      }
      if (col < numCols - 1 && x + colWidth - 1 < size.x) b.MoveChar(x + colWidth - 1, 0xB3, divider, 1);
    }
    WriteLine(0, y, size.x, 1, b);
  }
}

// Reverses the layout of Draw. The result can lie past the last item, so the caller compares it
// with range_.
int ListViewer::ItemAt(Point local) const {
  const int colWidth = size.x / numCols + 1;
  return topItem + (local.x / colWidth) * size.y + local.y;
}

void ListViewer::SetRange(int range) {
  range_ = std::max(0, range);
  // focused is lowered before topItem is compared with it. Shrinking 20 items to 5 with focused 15
  // and topItem 12 leaves both at 4.
  if (focused >= range_) focused = std::max(0, range_ - 1);
  if (topItem > focused) topItem = focused;
  if (vScrollBar) vScrollBar->SetParams(focused, 0, std::max(0, range_ - 1), std::max(1, size.y * numCols - 1), 1);
  DrawView();
}

// Takes the index unchecked; FocusItemNum is the entry that limits it.
void ListViewer::FocusItem(int item) {
  focused = item;
  const int page = std::max(1, size.y * numCols);
  // One column scrolls by the fewest rows, while several move by whole columns to keep items in
  // their rows. With 2 columns of 10 and topItem 0, item 23 gives 23 - 3 - 10 = 10, placing it in
  // the second column.
  if (item < topItem) topItem = numCols == 1 ? item : item - item % size.y;
  else if (item >= topItem + page) topItem = numCols == 1 ? item - size.y + 1 : item - item % size.y - size.y * (numCols - 1);
  topItem = std::max(0, topItem);
  if (vScrollBar) vScrollBar->SetValue(item);
  DrawView();
}

void ListViewer::FocusItemNum(int item) {
  if (range_ == 0) return;
  item = std::clamp(item, 0, range_ - 1);
  // The second test scrolls back to an item that is focused already but lies above the view.
  if (item != focused || item < topItem) FocusItem(item);
}

void ListViewer::SelectItem(int) { Message(Owner(), evBroadcast, cmListItemSelected, this); }

void ListViewer::SetState(std::uint16_t mask, bool enable) {
  View::SetState(mask, enable);
  if (mask & (sfSelected | sfActive | sfFocused)) DrawView();
}

void ListViewer::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (e.what == evMouseWheel) {
    // One item a notch, as the arrow keys go.
    if (range_ > 0) FocusItemNum(focused + e.mouse.wheel);
    ClearEvent(e);
    return;
  }
  if (e.what == evMouseDown) {
    const int item = ItemAt(MakeLocal(e.mouse.where));
    // A click below the last item is ignored; without the test, FocusItemNum would jump to the
    // last item.
    if (item < range_) FocusItemNum(item);
    if (e.mouse.doubleClick && item < range_) SelectItem(focused);
    ClearEvent(e);
    return;
  }
  if (e.what == evKeyDown && GetState(sfFocused)) {
    const int page = std::max(1, size.y * numCols);
    int to = focused;
    switch (e.key.code) {
      case kbUp: to = focused - 1; break;
      case kbDown: to = focused + 1; break;
      // With one column, Left and Right stay uncleared for other views.
      case kbRight: if (numCols == 1) return; to = focused + size.y; break;
      case kbLeft: if (numCols == 1) return; to = focused - size.y; break;
      case kbPgDn: to = focused + page; break;
      case kbPgUp: to = focused - page; break;
      // Home and End stay within the visible page; Ctrl-PgUp and Ctrl-PgDn reach the ends of the
      // list.
      case kbHome: to = topItem; break;
      case kbEnd: to = topItem + page - 1; break;
      case kbCtrlPgDn: to = range_ - 1; break;
      case kbCtrlPgUp: to = 0; break;
      case kbSpace:
        if (range_ > 0) SelectItem(focused);
        ClearEvent(e);
        return;
      default: return;
    }
    FocusItemNum(to);
    ClearEvent(e);
    return;
  }
  if (e.what == evBroadcast && e.message.command == cmScrollBarChanged) {
    // When the bar already holds the focused item, FocusItemNum has nothing to do, so list and bar
    // do not keep triggering each other.
    if (vScrollBar && e.message.infoPtr == vScrollBar) FocusItemNum(vScrollBar->value);
    else if (hScrollBar && e.message.infoPtr == hScrollBar) DrawView();
  }
}

ListBox::ListBox(const Rect& bounds, int cols, ScrollBar* v) : ListViewer(bounds, cols, nullptr, v) { SetRange(0); }

void ListBox::NewList(std::vector<std::string> items) {
  items_ = std::move(items);
  focused = topItem = 0;
  SetRange(static_cast<int>(items_.size()));
  // Called directly because item 0 is already focused and FocusItemNum would skip it.
  if (range_ > 0) FocusItem(0);
}

std::string ListBox::GetText(int item, int maxLen) const {
  if (item < 0 || item >= static_cast<int>(items_.size())) return {};
  return items_[static_cast<std::size_t>(item)].substr(0, static_cast<std::size_t>(std::max(0, maxLen)));
}

void ListBox::GetData(void* rec) {
  // The record points to this box's own vector rather than a copy, so it must not be used after
  // the box is gone.
  ListBoxRec r{&items_, static_cast<std::uint16_t>(focused)};
  std::memcpy(rec, &r, sizeof r);
}

void ListBox::SetData(const void* rec) {
  ListBoxRec r;
  std::memcpy(&r, rec, sizeof r);
  // A record filled by this box's own GetData points back at items_, so only the selection is
  // restored.
  if (r.items && r.items != &items_) NewList(*r.items);
  FocusItemNum(r.selection);
}

// Scans from the top and returns the first item that starts with the prefix, ignoring ASCII case,
// or -1.
int SortedListBox::FindPrefix(std::string_view prefix) const {
  for (int i = 0; i < range_; ++i) {
    const std::string t = GetText(i, 255);
    if (t.size() < prefix.size()) continue;
    bool match = true;
    for (std::size_t k = 0; k < prefix.size() && match; ++k)
      match = UpCase(static_cast<unsigned char>(t[k])) == UpCase(static_cast<unsigned char>(prefix[k]));
    if (match) return i;
  }
  return -1;
}

void SortedListBox::FocusItem(int item) {
  ListBox::FocusItem(item);
  // searching_ is set only while HandleEvent moves the focus for a typed prefix; other moves clear
  // the prefix.
  if (!searching_) search_.clear();
  SetCursor(static_cast<int>(search_.size()) + 1, focused - topItem);
}

void SortedListBox::HandleEvent(Event& e) {
  if (e.what == evKeyDown && GetState(sfFocused) && range_ > 0) {
    const unsigned char ch = e.key.Char();
    // Space is left out because it selects the item, and Alt combinations because they are not
    // text.
    const bool typed = ch >= 0x20 && ch != ' ' && !(e.key.shift & kbAltShift) && e.key.code != kbSpace;
    if (typed || (e.key.code == kbBack && !search_.empty())) {
      std::string next = search_;
      if (typed) next.push_back(static_cast<char>(ch));
      else next.pop_back();
      // Once Backspace empties the prefix the focus stays put; an empty prefix would match item 0.
      const int found = next.empty() ? focused : FindPrefix(next);
      // A character that leads to no match is dropped: if "abx" finds nothing, the search stays at
      // "ab".
      if (found >= 0) {
        search_ = next;
        searching_ = true;
        FocusItemNum(found);
        // FocusItemNum does nothing if the match was already focused, yet the cursor must still
        // move to the new prefix length.
        FocusItem(focused);
        searching_ = false;
        if (search_.empty()) HideCursor(); else ShowCursor();
      }
      ClearEvent(e);
      return;
    }
  }
  ListBox::HandleEvent(e);
  if (e.what == evNothing && !searching_) HideCursor();
}

}  // namespace tui
