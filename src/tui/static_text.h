// Static text: lines broken at carriage returns and wrapped at words; a line that begins with
// the character 3 is centred.
#pragma once

#include <string>
#include <vector>

#include "tui/view.h"

namespace tui {

struct TextLine {
  std::string text;
  bool centred = false;
};

// The lines static text of this width shows.
std::vector<TextLine> WrapStaticText(std::string_view text, int width);

class StaticText : public View {
 public:
  StaticText(const Rect& bounds, std::string text);
  void Draw() override;
  std::string_view GetPalette() const override { return "\x06"; }
  virtual std::string GetText() const { return text; }
  std::string text;
};

// Static text whose shown text is the argument string set later.
class ParamText : public StaticText {
 public:
  using StaticText::StaticText;
  void SetText(std::string t) {
    text = std::move(t);
    DrawView();
  }
};

}  // namespace tui
