// The status line of the lesson desktop: the full line for help contexts below
// 5000 and the "Go Back" line from 5000 on.
#pragma once

#include <cstdint>

#include "tui/geometry.h"

namespace tui {
class StatusLine;
}

namespace mero {

// Help context that selects the Go Back status line.
inline constexpr std::uint16_t kGoBackHelpContext = 5000;

tui::StatusLine* NewLessonStatusLine(const tui::Rect& bounds);

}  // namespace mero
