// Scroll bars: value, range, page and arrow steps; tells its owner when the value changes.
#pragma once

#include "tui/view.h"

namespace tui {

// Arrow steps one notch of the mouse wheel scrolls.
inline constexpr int kWheelSteps = 3;

class ScrollBar : public View {
 public:
  explicit ScrollBar(const Rect& bounds);  // vertical when one column wide
  void Draw() override;
  void HandleEvent(Event& e) override;
  std::string_view GetPalette() const override { return "\x04\x05\x05"; }
  void SetParams(int value, int min, int max, int pgStep, int arStep);
  void SetRange(int min, int max) { SetParams(value, min, max, pgStep, arStep); }
  void SetStep(int pg, int ar) { SetParams(value, minVal, maxVal, pg, ar); }
  void SetValue(int v) { SetParams(v, minVal, maxVal, pgStep, arStep); }
  bool Vertical() const { return size.x == 1; }

  int value = 0, minVal = 0, maxVal = 0, pgStep = 1, arStep = 1;

 private:
  enum class Part { Outside, ArrowBack, ArrowOn, PageBack, PageOn, Thumb };
  Part PartAt(Point local) const;
  void Step(Part part);
  void DragThumb();
  int Length() const { return (Vertical() ? size.y : size.x) - 2; }
  int ThumbPos() const;
};

}  // namespace tui
