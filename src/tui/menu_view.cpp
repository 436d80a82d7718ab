// Menu bar and menu boxes: drawing, keyboard and mouse, nested boxes.
#include "tui/menu_view.h"

#include <algorithm>

#include "tui/command_set.h"
#include "tui/group.h"

namespace tui {

// Draws a menu bar and its boxes and runs them as nested modal loops. MenuBar turns a bound key
// straight into a command event, while a click, an Alt letter or cmMenu goes to Run, which
// executes the bar through its owner. Execute handles input there, and OpenSub runs a MenuBox
// whose Execute does the same one level down. A non-zero command returns through the levels to
// Run, which posts it. When a box returns 0, its exit_ tells the level above whether to move
// sideways, close everything or carry on.
MenuView::MenuView(const Rect& bounds, Menu* m, MenuView* parent) : View(bounds), menu(m), parentMenu(parent) {
  eventMask |= evBroadcast;
}

int MenuView::ItemAt(Point local) const {
  for (int i = 0; i < static_cast<int>(menu->items.size()); ++i)
    if (!menu->items[static_cast<std::size_t>(i)].IsSeparator() && ItemRect(i).Contains(local)) return i;
  return -1;
}

int MenuView::NextItem(int from, int step) const {
  const int n = static_cast<int>(menu->items.size());
  // Tries at most n items, so a menu with nothing but separators gives -1 instead of looping for
  // ever. NextItem(-1, 1) finds the first usable item and NextItem(0, -1) the last.
  for (int k = 0; k < n; ++k) {
    // Adding n keeps the index from going negative: with n = 5, stepping back from 0 gives (-1 +
    // 5) % 5 = 4.
    from = ((from + step) % n + n) % n;
    if (!menu->items[static_cast<std::size_t>(from)].IsSeparator()) return from;
  }
  return -1;
}

int MenuView::HotItem(unsigned char ch) const {
  if (ch == 0) return -1;
  for (int i = 0; i < static_cast<int>(menu->items.size()); ++i) {
    const MenuItem& it = menu->items[static_cast<std::size_t>(i)];
    if (!it.IsSeparator() && HotKey(it.name) == UpCase(ch)) return i;
  }
  return -1;
}

std::uint16_t MenuView::GetHelpCtx() const {
  if (current >= 0 && current < static_cast<int>(menu->items.size()))
    return menu->items[static_cast<std::size_t>(current)].helpCtx;
  return helpCtx;
}

Command MenuView::OpenSub(int index) {
  const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
  const Rect r = ItemRect(index);
  // ItemRect is local to this view, so origin is added to get the owner's coordinates. A bar's box
  // opens on the row below the bar; a nested box starts on its item's row and overlaps the
  // parent's right edge by three columns.
  const Point where = Horizontal() ? Point{origin.x + r.a.x - 1, origin.y + 1}
                                   : Point{origin.x + size.x - 3, origin.y + r.a.y};
  auto* box = new MenuBox(MenuBox::BoundsFor(*item.subMenu, where, Owner()->GetExtent()), item.subMenu.get(), this);
  const Command c = Owner()->ExecView(box);
  // Copied before the box is deleted: a return of 0 alone cannot tell a single step back from
  // closing all menus.
  exit_ = box->exit_;
  delete box;
  return c;
}

Command MenuView::Execute() {
  exit_ = Exit::None;
  if (menu->items.empty()) return 0;
  // cmMenu starts the bar with no current item, and a new box has none either; a click or Alt
  // letter has already set one.
  if (current < 0) current = NextItem(-1, 1);
  bool open = openOnMove_ && Horizontal();
  const KeyCode prevKey = Horizontal() ? kbLeft : kbUp;
  const KeyCode nextKey = Horizontal() ? kbRight : kbDown;
  DrawView();
  for (;;) {
    // The submenu runs to its end here before this level reads another event. After Left or Right,
    // open stays set, so the neighbouring item's box opens on the next pass; otherwise the box
    // just closes and this level carries on.
    if (open && current >= 0 && menu->items[static_cast<std::size_t>(current)].subMenu) {
      const Command c = OpenSub(current);
      if (c != 0) return c;
      const Exit how = exit_;
      exit_ = Exit::None;
      if (how == Exit::CloseAll) {
        exit_ = Exit::CloseAll;
        return 0;
      }
      if (how == Exit::Left || how == Exit::Right) current = NextItem(current, how == Exit::Left ? -1 : 1);
      else open = false;
      DrawView();
      continue;
    }
    Event e;
    GetEvent(e);
    // True only for an enabled command item, whose command the caller then returns. A submenu item
    // sets open for the next pass of the loop, and a disabled item does nothing.
    auto choose = [&](int i) -> bool {
      const MenuItem& it = menu->items[static_cast<std::size_t>(i)];
      if (!it.Enabled()) return false;
      if (it.subMenu) {
        open = true;
        return false;
      }
      exit_ = Exit::CloseAll;
      return true;
    };
    if (e.what == evCommand) {
      // Status line keys arrive as commands: its Esc (cmClose) steps back like Esc, F10 (cmMenu)
      // closes the menu, and any other command closes it and is handled afterwards.
      if (e.message.command == cmClose) return 0;
      exit_ = Exit::CloseAll;
      if (e.message.command != cmMenu) PutEvent(e);
      return 0;
    }
    if (e.what == evKeyDown) {
      const KeyCode k = e.key.code;
      if (k == prevKey || k == nextKey) {
        current = NextItem(current, k == prevKey ? -1 : 1);
        DrawView();
        continue;
      }
      // Only a box directly below the bar passes Left and Right up; a deeper box has a vertical
      // parent.
      if (!Horizontal() && (k == kbLeft || k == kbRight) && parentMenu && parentMenu->Horizontal()) {
        exit_ = k == kbLeft ? Exit::Left : Exit::Right;
        return 0;
      }
      if (k == kbHome || k == kbEnd) {
        current = k == kbHome ? NextItem(-1, 1) : NextItem(0, -1);
        DrawView();
        continue;
      }
      if (k == kbEsc) return 0;
      if (Horizontal() && k == kbDown) {
        open = true;
        continue;
      }
      if (k == kbEnter) {
        if (current >= 0 && choose(current)) return menu->items[static_cast<std::size_t>(current)].command;
        continue;
      }
      // Inside an open menu the plain letter works as well as the Alt letter.
      const unsigned char ch = e.key.Char() >= 0x20 ? e.key.Char() : AltChar(k);
      const int i = HotItem(ch);
      if (i >= 0) {
        current = i;
        DrawView();
        if (choose(i)) return menu->items[static_cast<std::size_t>(i)].command;
        continue;
      }
      // The search starts at the root menu, so a bound key works from any open box, even for an
      // item in another branch.
      const MenuView* root = this;
      while (root->parentMenu) root = root->parentMenu;
      if (const MenuItem* it = FindKeyItem(*root->menu, k); it && it->Enabled()) {
        exit_ = Exit::CloseAll;
        return it->command;
      }
      continue;
    }
    if (e.what == evMouseDown || (e.what == evMouseMove && e.mouse.buttons)) {
      if (MouseInView(e.mouse.where)) {
        const int i = ItemAt(MakeLocal(e.mouse.where));
        if (i >= 0 && i != current) {
          current = i;
          DrawView();
        }
        if (i >= 0 && Horizontal() && e.what == evMouseDown) open = true;
        continue;
      }
      // A press on the parent is put back and exit_ stays None, so the parent closes this box and
      // then reads the same press itself. Dragging over the parent is ignored.
      if (parentMenu && parentMenu->MouseInView(e.mouse.where)) {
        if (e.what == evMouseDown) {
          PutEvent(e);
          return 0;
        }
        continue;
      }
      // A press outside both this view and its parent closes every level and is used up by doing
      // so.
      if (e.what == evMouseDown) {
        exit_ = Exit::CloseAll;
        return 0;
      }
      continue;
    }
    // Commands are chosen on release, so the user can press, drag to an item and let go. Releasing
    // on a disabled item leaves the menu open.
    if (e.what == evMouseUp && MouseInView(e.mouse.where)) {
      const int i = ItemAt(MakeLocal(e.mouse.where));
      if (i >= 0 && !menu->items[static_cast<std::size_t>(i)].subMenu && choose(i))
        return menu->items[static_cast<std::size_t>(i)].command;
    }
  }
}

void MenuView::DrawItemText(DrawBuffer& b, int x, const MenuItem& item, bool selected, int width) const {
  std::uint16_t attrs;
  if (item.Enabled()) attrs = selected ? GetColor(4, 6) : GetColor(1, 3);
  else attrs = selected ? GetColor(5, 5) : GetColor(2, 2);
  b.MoveChar(x, ' ', static_cast<std::uint8_t>(attrs & 0xFF), width);
  b.MoveCStr(x + 1, item.name, attrs);
  // The hint is right-aligned with one blank after it: with width 20, "F10" fills x + 16 to x +
  // 18.
  if (!Horizontal()) {
    if (!item.param.empty())
      b.MoveStr(x + width - 1 - static_cast<int>(item.param.size()), item.param, static_cast<std::uint8_t>(attrs & 0xFF));
    if (item.subMenu) b.PutChar(x + width - 2, 0x10);
  }
}

MenuBar::MenuBar(const Rect& bounds, Menu m) : MenuView(bounds, nullptr, nullptr), owned_(std::move(m)) {
  // The base class is built before owned_, so menu can only be pointed at the bar's own copy here.
  menu = &owned_;
  growMode = gfGrowHiX;
  options |= ofPreProcess;
}

// Items follow one another from column 1, each with a blank on both sides: names 4 and 6 columns
// wide take columns 1 to 6 and 7 to 14. An index past the end gives an empty rectangle after the
// last item.
Rect MenuBar::ItemRect(int index) const {
  int x = 1;
  for (int i = 0; i < static_cast<int>(menu->items.size()); ++i) {
    const int w = CStrLen(menu->items[static_cast<std::size_t>(i)].name) + 2;
    if (i == index) return Rect(x, 0, x + w, 1);
    x += w;
  }
  return Rect(x, 0, x, 1);
}

void MenuBar::Draw() {
  DrawBuffer b;
  b.MoveChar(0, ' ', GetColor(1), size.x);
  const bool open = GetState(sfModal);
  for (int i = 0; i < static_cast<int>(menu->items.size()); ++i) {
    const Rect r = ItemRect(i);
    if (r.a.x >= size.x) break;
    DrawItemText(b, r.a.x, menu->items[static_cast<std::size_t>(i)], open && i == current, r.Width());
  }
  WriteLine(0, 0, size.x, 1, b);
}

Command MenuBar::Run(int item, bool open) {
  current = item;
  openOnMove_ = open;
  const Command c = Owner()->ExecView(this);
  current = -1;
  openOnMove_ = false;
  DrawView();
  // Posted after the bar's state is reset, so the command is handled once the menu has closed.
  if (c != 0 && CommandEnabled(c)) PutEvent(Event::Cmd(c));
  return c;
}

void MenuBar::HandleEvent(Event& e) {
  switch (e.what) {
    case evMouseDown:
      if (!MouseInView(e.mouse.where)) return;
      if (int i = ItemAt(MakeLocal(e.mouse.where)); i >= 0) {
        ClearEvent(e);
        Run(i, true);
      }
      return;
    case evKeyDown: {
      if (unsigned char ch = AltChar(e.key.code)) {
        if (int i = HotItem(ch); i >= 0) {
          ClearEvent(e);
          Run(i, true);
        }
        return;
      }
      if (const MenuItem* it = FindKeyItem(*menu, e.key.code); it && it->Enabled()) {
        const Command c = it->command;
        e = Event::Cmd(c);
      }
      return;
    }
    case evCommand:
      if (e.message.command != cmMenu) return;
      ClearEvent(e);
      Run(-1, false);
      return;
    case evBroadcast:
      // Item colours depend on which commands are enabled.
      if (e.message.command == cmCommandSetChanged) DrawView();
      return;
    default:
      return;
  }
}

MenuBox::MenuBox(const Rect& bounds, Menu* m, MenuView* parent) : MenuView(bounds, m, parent) {
  state |= sfShadow;
}

Rect MenuBox::BoundsFor(const Menu& menu, Point where, const Rect& limits) {
  int w = 10;
  for (const MenuItem& it : menu.items) {
    // A name 4 columns wide with the hint "F3" needs 4 + 6 + 2 + 2 = 14 columns, and a submenu
    // arrow would add 2.
    int l = CStrLen(it.name) + 6;
    if (!it.param.empty()) l += static_cast<int>(it.param.size()) + 2;
    if (it.subMenu) l += 2;
    w = std::max(w, l);
  }
  const int h = static_cast<int>(menu.items.size()) + 2;
  Rect r(where.x, where.y, where.x + w, where.y + h);
  // Right and bottom are adjusted before left and top, so a box too big for limits keeps its
  // top-left corner, and Intersect trims the rest.
  if (r.b.x > limits.b.x) r.Move(limits.b.x - r.b.x, 0);
  if (r.b.y > limits.b.y) r.Move(0, limits.b.y - r.b.y);
  if (r.a.x < limits.a.x) r.Move(limits.a.x - r.a.x, 0);
  if (r.a.y < limits.a.y) r.Move(0, limits.a.y - r.a.y);
  return r.Intersect(limits);
}

void MenuBox::Draw() {
  const std::uint8_t normal = GetColor(1);
  DrawBuffer top;
  top.MoveChar(0, ' ', normal, size.x);
  top.MoveChar(1, 0xC4, normal, size.x - 2);
  top.PutChar(0, ' ');
  top.PutChar(1, 0xDA);
  top.PutChar(size.x - 2, 0xBF);
  WriteLine(0, 0, size.x, 1, top);
  // Keeps items off the bottom border when the box was trimmed: with size.y = 5, only items 0 to 2
  // are drawn.
  for (int i = 0; i < static_cast<int>(menu->items.size()) && i + 1 < size.y - 1; ++i) {
    const MenuItem& it = menu->items[static_cast<std::size_t>(i)];
    DrawBuffer b;
    b.MoveChar(0, ' ', normal, size.x);
    if (it.IsSeparator()) {
      b.MoveChar(1, 0xC4, normal, size.x - 2);
      b.PutChar(1, 0xC3);
      b.PutChar(size.x - 2, 0xB4);
    } else {
      b.PutChar(1, 0xB3);
      b.PutChar(size.x - 2, 0xB3);
      // Column 2 and width size.x - 4 must match ItemRect, or clicks would not line up with the
      // drawn items.
      DrawItemText(b, 2, it, i == current, size.x - 4);
    }
    WriteLine(0, i + 1, size.x, 1, b);
  }
  DrawBuffer bottom;
  bottom.MoveChar(0, ' ', normal, size.x);
  bottom.MoveChar(1, 0xC4, normal, size.x - 2);
  bottom.PutChar(1, 0xC0);
  bottom.PutChar(size.x - 2, 0xD9);
  WriteLine(0, size.y - 1, size.x, 1, bottom);
}

}  // namespace tui
