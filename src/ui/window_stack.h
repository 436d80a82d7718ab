// The window stack of the lesson desktop: up to 20 question windows with the
// rectangle saved for each depth (the operations are TLessonApp's).
#pragma once

#include "tui/geometry.h"

namespace mero {

class TQuestionWindow;

inline constexpr int kMaxStackWindows = 20;

struct TStackEntry {
  TQuestionWindow* window = nullptr;
  tui::Rect bounds;  // saved rectangle; empty for none
};

}  // namespace mero
