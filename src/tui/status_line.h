// The status line: several definitions of key items, chosen by the current help context.
#pragma once

#include <string>
#include <vector>

#include "tui/view.h"

namespace tui {

struct StatusItem {
  std::string text;  // with ~X~ markup; empty for a key that is bound but not shown
  KeyCode keyCode = 0;
  Command command = 0;
};

struct StatusDef {
  std::uint16_t min = 0;
  std::uint16_t max = 0xFFFF;
  std::vector<StatusItem> items;
};

class StatusLine : public View {
 public:
  StatusLine(const Rect& bounds, std::vector<StatusDef> defs);
  void Draw() override;
  void HandleEvent(Event& e) override;
  std::string_view GetPalette() const override { return "\x02\x03\x04\x05\x06\x07"; }
  // Text shown after the items for a help context; none by default.
  virtual std::string Hint(std::uint16_t helpCtx);
  // Choose the definition for the help context of the view in front; redraw when it changed.
  void Update();
  const StatusDef* CurrentDef() const { return def_; }
  std::uint16_t HelpCtx() const { return ctx_; }
  std::vector<StatusDef> defs;

 private:
  const StatusItem* ItemAt(int x) const;
  void Choose(std::uint16_t ctx);
  const StatusDef* def_ = nullptr;
  std::uint16_t ctx_ = 0xFFFF;
  const StatusItem* pressed_ = nullptr;
};

}  // namespace tui
