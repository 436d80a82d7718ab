// Conversion between CP437 bytes and the Unicode characters a terminal shows.
#pragma once

#include "platform/cp437.h"

namespace tui {

using mero::Cp437ToUnicode;
using mero::UnicodeToCp437;

}  // namespace tui
