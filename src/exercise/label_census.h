// The compiler's first pass: the label lines of an exercise text, found by a
// block scan of its bytes, counted together with the length of their names,
// which is all the layout of the compiled file needs before it is written.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "exercise/exercise_text.h"

namespace mero {

struct TLabelCensus {
  std::int64_t entries = 0;    // label lines
  std::int64_t nameBytes = 0;  // the lengths of their names, added up
};

// Reads source to its end (or to character 26). Label lines are those the
// line reader gives (a UTF-8 byte order mark at the start is not part of the
// first line), each cut at 255 characters as read; storedLength gives the
// length of such a line in its stored form (the compiler's one rule for it).
// advance is told the bytes passed, at every label line and at the end of
// every block read. Returns 0 or the code of a failed read.
int TakeLabelCensus(TByteSource& source, TLabelCensus& census,
                    const std::function<std::size_t(std::string_view)>& storedLength,
                    const std::function<void(std::int64_t)>& advance);

}  // namespace mero
