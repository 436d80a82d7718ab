// The menu bar and its drop-down boxes; each runs its own modal loop while open.
#pragma once

#include "tui/menu.h"
#include "tui/view.h"

namespace tui {

class MenuView : public View {
 public:
  MenuView(const Rect& bounds, Menu* menu, MenuView* parent);
  Command Execute() override;
  std::uint16_t GetHelpCtx() const override;
  std::string_view GetPalette() const override { return "\x02\x03\x04\x05\x06\x07"; }
  virtual Rect ItemRect(int index) const = 0;  // in this view's coordinates
  virtual bool Horizontal() const = 0;
  int ItemAt(Point local) const;

  Menu* menu;
  MenuView* parentMenu;
  int current = -1;

 protected:
  enum class Exit { None, Left, Right, CloseAll };
  int NextItem(int from, int step) const;
  int HotItem(unsigned char ch) const;
  Command OpenSub(int index);
  void DrawItemText(DrawBuffer& b, int x, const MenuItem& item, bool selected, int width) const;
  bool openOnMove_ = false;  // a bar whose submenus open as the selection moves
  Exit exit_ = Exit::None;
};

class MenuBar : public MenuView {
 public:
  MenuBar(const Rect& bounds, Menu menu);
  void Draw() override;
  void HandleEvent(Event& e) override;
  Rect ItemRect(int index) const override;
  bool Horizontal() const override { return true; }
  Menu& GetMenu() { return owned_; }

 private:
  Command Run(int item, bool open);
  Menu owned_;
};

class MenuBox : public MenuView {
 public:
  MenuBox(const Rect& bounds, Menu* menu, MenuView* parent);
  // The rectangle a box for menu needs with its top-left corner at where, kept inside limits.
  static Rect BoundsFor(const Menu& menu, Point where, const Rect& limits);
  void Draw() override;
  Rect ItemRect(int index) const override { return Rect(2, index + 1, size.x - 2, index + 2); }
  bool Horizontal() const override { return false; }
};

}  // namespace tui
