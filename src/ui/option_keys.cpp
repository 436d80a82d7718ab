// The option key collection and the bar that shows the enabled keys.
#include "ui/option_keys.h"

#include <algorithm>

#include "ui/menus.h"
#include "ui/response_area.h"

namespace mero {

// Keeps option keys in the order they were added and turns the enabled ones of kind 1 into status
// line items. Adding a title that is already there drops the earlier key, so the new one goes to
// the end; with neither proc nor action the title is just removed. A bar item's command is
// cmOptionKey plus the key's index, so removing a key shifts the commands of those behind it, and
// a bar definition made earlier no longer matches.
void TOptionKeys::Add(const std::string& title, const std::string& action, OptionKeyProc proc,
                      std::uint8_t kind) {
  const std::string hot = EnsureHotKey(title);
  for (auto it = keys_.begin(); it != keys_.end(); ++it) {
    if (it->title != hot) continue;
    keys_.erase(it);
    break;
  }
  if (!proc && action.empty()) return;
  TOptionKey key;
  key.kind = kind;
  key.title = hot;
  key.action = action;
  key.proc = std::move(proc);
  key.altKey = tui::AltKey(static_cast<unsigned char>(HotKeyOf(hot)));
  keys_.push_back(std::move(key));
}

TOptionKey* TOptionKeys::At(int index) {
  if (index < 0 || index >= static_cast<int>(keys_.size())) return nullptr;
  return &keys_[static_cast<std::size_t>(index)];
}

TOptionKey* TOptionKeys::FindTitle(const std::string& title) {
  for (TOptionKey& k : keys_)
    if (k.title == title) return &k;
  return nullptr;
}

bool TOptionKeys::AnyShown() const {
  for (const TOptionKey& k : keys_)
    if (k.enabled && k.kind == 1) return true;
  return false;
}

tui::StatusDef TOptionKeys::BarDefinition() const {
  tui::StatusDef def;
  if (!AnyShown()) return def;
  def.items.push_back({"~Alt~-", 0, 0});
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const TOptionKey& k = keys_[i];
    if (!k.enabled || k.kind != 1) continue;
    // The index counts the hidden keys too: with only keys 0 and 2 shown, the commands are
    // cmOptionKey and cmOptionKey + 2, and At(command - cmOptionKey) still finds the right key.
    const int command = cmOptionKey + static_cast<int>(i);
    if (command > cmLastOptionKey) break;
    def.items.push_back({k.title, k.altKey, static_cast<tui::Command>(command)});
  }
  return def;
}

TOptionKeyBar::TOptionKeyBar(const tui::Rect& bounds, tui::StatusDef def)
    : tui::StatusLine(bounds, {std::move(def)}) {
  options |= tui::ofPreProcess;
  growMode = tui::gfGrowLoX | tui::gfGrowLoY | tui::gfGrowHiX | tui::gfGrowHiY;
}

tui::Rect OptionKeyBarRect(tui::Point screen) {
  // An 80 by 25 screen gives (40, 24, 80, 25); below 40 columns the bar starts at column 0.
  return tui::Rect(std::max(0, screen.x - 40), screen.y - 1, screen.x, screen.y);
}

}  // namespace mero
