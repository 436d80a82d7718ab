// The menu tree: items with ~X~ hot keys, key bindings, key hints and help contexts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tui/commands.h"
#include "tui/keys.h"

namespace tui {

struct Menu;

struct MenuItem {
  std::string name;              // with ~X~ markup; empty for a separator line
  Command command = 0;
  KeyCode keyCode = 0;           // the key that chooses it from anywhere
  std::uint16_t helpCtx = 0;
  std::string param;             // key hint shown at the right of the item
  std::unique_ptr<Menu> subMenu;
  bool disabled = false;
  bool IsSeparator() const { return name.empty(); }
  bool Enabled() const;          // not disabled, and its command is enabled
};

struct Menu {
  std::vector<MenuItem> items;
  int defaultItem = 0;
};

MenuItem NewItem(std::string name, std::string param, KeyCode key, Command command, std::uint16_t helpCtx = 0);
MenuItem NewSubMenu(std::string name, std::uint16_t helpCtx, Menu menu);
MenuItem NewLine();

template <class... Items>
Menu NewMenu(Items&&... items) {
  Menu m;
  (m.items.push_back(std::forward<Items>(items)), ...);
  return m;
}

// The item bound to key anywhere in the tree (enabled or not), or nullptr.
const MenuItem* FindKeyItem(const Menu& menu, KeyCode key);

}  // namespace tui
