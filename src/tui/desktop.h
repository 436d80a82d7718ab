// The desktop: the background pattern and the windows; next/previous window, tile and cascade.
#pragma once

#include "tui/group.h"

namespace tui {

class Background : public View {
 public:
  Background(const Rect& bounds, unsigned char pattern);
  void Draw() override;
  std::string_view GetPalette() const override { return "\x01"; }
  unsigned char pattern;
};

// r moved (and, when larger, cut) so that it lies inside (0,0)-area.
Rect KeepInside(Rect r, Point area);

class Desktop : public Group {
 public:
  explicit Desktop(const Rect& bounds);
  void HandleEvent(Event& e) override;
  // After the grow modes have had their say, every window is inside the desktop: one that filled
  // the desktop fills it again, the others are moved (and cut) to fit.
  void ChangeBounds(const Rect& bounds) override;
  // Arrange the visible tileable windows in r (desktop coordinates).
  void Tile(const Rect& r);
  void Cascade(const Rect& r);
  Background* GetBackground() const { return background_; }
  static unsigned char defaultPattern;

 private:
  std::vector<View*> Tileable() const;
  Background* background_;
};

}  // namespace tui
