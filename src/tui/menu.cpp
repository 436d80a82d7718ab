// Building and searching menu trees.
#include "tui/menu.h"

#include "tui/command_set.h"

namespace tui {

// Builds menu trees and tells which items can be chosen and which one a key is bound to. Each item
// owns its submenu, and an empty name marks a separator.
bool MenuItem::Enabled() const {
  if (disabled || IsSeparator()) return false;
  return subMenu || CommandEnabled(command);
}

MenuItem NewItem(std::string name, std::string param, KeyCode key, Command command, std::uint16_t helpCtx) {
  MenuItem i;
  i.name = std::move(name);
  i.param = std::move(param);
  i.keyCode = key;
  i.command = command;
  i.helpCtx = helpCtx;
  return i;
}

MenuItem NewSubMenu(std::string name, std::uint16_t helpCtx, Menu menu) {
  MenuItem i;
  i.name = std::move(name);
  i.helpCtx = helpCtx;
  i.subMenu = std::make_unique<Menu>(std::move(menu));
  return i;
}

MenuItem NewLine() { return MenuItem{}; }

const MenuItem* FindKeyItem(const Menu& menu, KeyCode key) {
  // Unbound items hold key 0, so searching for 0 would match the first of them.
  if (key == 0) return nullptr;
  for (const MenuItem& i : menu.items) {
    if (i.subMenu) {
      // Depth first: when a key is bound twice, the earlier item wins.
      if (const MenuItem* found = FindKeyItem(*i.subMenu, key)) return found;
    } else if (!i.IsSeparator() && i.keyCode == key) {
      return &i;
    }
  }
  return nullptr;
}

}  // namespace tui
