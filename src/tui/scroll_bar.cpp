// Drawing and operating scroll bars.
#include "tui/scroll_bar.h"

#include <algorithm>

#include "tui/group.h"

namespace tui {

// Turns mouse, wheel and key input into a value within a range and shows it as a thumb on a track
// between two arrows. The input paths end in SetParams, which clamps, stores, redraws and then
// tells the owner if the value changed. ThumbPos maps the value to a cell and DragThumb maps a
// cell back to a value, so their rounding belongs together. Before input moves the value, the
// owner gets cmScrollBarClicked.
ScrollBar::ScrollBar(const Rect& bounds) : View(bounds) {
  growMode = Vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
  eventMask |= evBroadcast | evMouseWheel;
}

ScrollBar::Part ScrollBar::PartAt(Point local) const {
  const int p = Vertical() ? local.y : local.x;
  const int across = Vertical() ? local.x : local.y;
  const int total = Vertical() ? size.y : size.x;
  // The bar is one cell thick, so any other cross position is outside.
  if (across < 0 || across > 0 || p < 0 || p >= total) return Part::Outside;
  if (p == 0) return Part::ArrowBack;
  if (p == total - 1) return Part::ArrowOn;
  if (p < ThumbPos()) return Part::PageBack;
  if (p > ThumbPos()) return Part::PageOn;
  return Part::Thumb;
}

void ScrollBar::Step(Part part) {
  switch (part) {
    case Part::ArrowBack: SetValue(value - arStep); break;
    case Part::ArrowOn: SetValue(value + arStep); break;
    case Part::PageBack: SetValue(value - pgStep); break;
    case Part::PageOn: SetValue(value + pgStep); break;
    default: break;
  }
}

int ScrollBar::ThumbPos() const {
  const int len = Length();
  if (maxVal <= minVal || len <= 1) return 1;
  // Cell 0 is the arrow, hence the 1 added. Adding half the range rounds to the nearest cell:
  // value 4 in 1 to 10 on a track of 32 gives (3 * 31 + 4) / 9 = 10, so cell 11.
  return 1 + static_cast<int>((static_cast<long>(value - minVal) * (len - 1) + (maxVal - minVal) / 2) / (maxVal - minVal));
}

void ScrollBar::Draw() {
  const int total = Vertical() ? size.y : size.x;
  const int thumb = ThumbPos();
  const std::uint8_t page = GetColor(1), arrows = GetColor(2);
  for (int i = 0; i < total; ++i) {
    unsigned char ch = 0xB1;
    std::uint8_t attr = page;
    if (i == 0) ch = Vertical() ? 0x1E : 0x11, attr = arrows;
    else if (i == total - 1) ch = Vertical() ? 0x1F : 0x10, attr = arrows;
    else if (i == thumb && maxVal > minVal) ch = 0xFE, attr = arrows;
    DrawBuffer b;
    b.MoveChar(0, ch, attr, 1);
    if (Vertical()) WriteLine(0, i, 1, 1, b);
    else WriteLine(i, 0, 1, 1, b);
  }
}

void ScrollBar::SetParams(int v, int min, int max, int pg, int ar) {
  // std::clamp needs its upper bound not below the lower one, so a reversed range shrinks to min
  // alone.
  max = std::max(max, min);
  v = std::clamp(v, min, max);
  const bool changed = v != value;
  value = v;
  minVal = min;
  maxVal = max;
  pgStep = pg;
  arStep = ar;
  DrawView();
  // Sent last, so that a receiver reads the new value and range. Setting the same value again
  // sends nothing, which ends any echo between a receiver and the bar.
  if (changed) Message(Owner(), evBroadcast, cmScrollBarChanged, this);
}

void ScrollBar::DragThumb() {
  // The thumb follows the mouse along the track until the button is released.
  Event m;
  const int len = Length();
  while (MouseEvent(m, evMouseMove | evMouseAuto)) {
    // Skipping the step keeps the loop running until release and avoids a division by zero on a
    // track of one cell.
    if (len <= 1 || maxVal <= minVal) continue;
    const Point l = MakeLocal(m.mouse.where);
    const int p = std::clamp((Vertical() ? l.y : l.x) - 1, 0, len - 1);
    // The inverse of ThumbPos: cell 11 gives p = 10, and (10 * 9 + 15) / 31 = 3, so value 4 in a
    // range of 1 to 10.
    SetValue(minVal + static_cast<int>((static_cast<long>(p) * (maxVal - minVal) + (len - 1) / 2) / (len - 1)));
  }
}

void ScrollBar::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (e.what == evMouseWheel) {
    Message(Owner(), evBroadcast, cmScrollBarClicked, this);
    SetValue(value + e.mouse.wheel * kWheelSteps * arStep);
    ClearEvent(e);
    return;
  }
  if (e.what == evMouseDown) {
    Message(Owner(), evBroadcast, cmScrollBarClicked, this);
    const Part part = PartAt(MakeLocal(e.mouse.where));
    if (part == Part::Thumb) {
      DragThumb();
    } else {
      // An arrow or a page area held down goes on stepping while the mouse stays on it.
      Step(part);
      Event m;
      while (MouseEvent(m, evMouseAuto)) {
        // PartAt is asked again after each step because the thumb moves. Paging stops once the
        // thumb reaches or passes the mouse, so it does not swing back.
        if (PartAt(MakeLocal(m.mouse.where)) == part) Step(part);
      }
    }
    ClearEvent(e);
    return;
  }
  if (e.what != evKeyDown || !GetState(sfVisible)) return;
  // Keys reach a scroll bar only in the post-process phase, when nothing focused used them.
  int v = value;
  if (Vertical()) {
    switch (e.key.code) {
      case kbUp: v -= arStep; break;
      case kbDown: v += arStep; break;
      case kbPgUp: v -= pgStep; break;
      case kbPgDn: v += pgStep; break;
      case kbCtrlPgUp: v = minVal; break;
      case kbCtrlPgDn: v = maxVal; break;
      // Returning without ClearEvent leaves a key of no use here to other views.
      default: return;
    }
  } else {
    switch (e.key.code) {
      case kbLeft: v -= arStep; break;
      case kbRight: v += arStep; break;
      case kbCtrlLeft: v -= pgStep; break;
      case kbCtrlRight: v += pgStep; break;
      case kbHome: v = minVal; break;
      case kbEnd: v = maxVal; break;
      default: return;
    }
  }
  Message(Owner(), evBroadcast, cmScrollBarClicked, this);
  // v may lie past either end, as SetValue clamps it. The key is used up even when the value
  // cannot move.
  SetValue(v);
  ClearEvent(e);
}

}  // namespace tui
