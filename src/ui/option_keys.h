// Option keys: the ordered collection of TOptionKey and the option key bar,
// a second status line over the right 40 columns of the bottom row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bridge.h"
#include "tui/geometry.h"
#include "tui/keys.h"
#include "tui/status_line.h"

namespace mero {

struct TOptionKey {
  std::uint8_t kind = 1;
  bool enabled = true;
  std::string title;   // with a hot key between tildes
  std::string action;  // a label name or an engine-defined action text
  OptionKeyProc proc;  // none: the action names a label shown in a help window
  tui::KeyCode altKey = 0;
};

class TOptionKeys {
 public:
  // Gives the title a hot key, drops the first key with that exact title, and
  // appends a new key when proc is set or action is not empty.
  void Add(const std::string& title, const std::string& action, OptionKeyProc proc,
           std::uint8_t kind = 1);
  const std::vector<TOptionKey>& Keys() const { return keys_; }
  TOptionKey* At(int index);
  TOptionKey* FindTitle(const std::string& title);
  // The status definition of the bar: "~Alt~-" then every enabled key of
  // kind 1; empty items when none qualifies.
  tui::StatusDef BarDefinition() const;
  bool AnyShown() const;

 private:
  std::vector<TOptionKey> keys_;
};

// The bar's view: keys arrive in the application's pre-process phase.
class TOptionKeyBar : public tui::StatusLine {
 public:
  TOptionKeyBar(const tui::Rect& bounds, tui::StatusDef def);
};

// The bar's place on a screen of this size: the rightmost 40 columns of the last row.
tui::Rect OptionKeyBarRect(tui::Point screenSize);

}  // namespace mero
