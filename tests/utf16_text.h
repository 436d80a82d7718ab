// A text as an editor saves it in UTF-16 ("Unicode"), for tests of how
// such a file is read.
#pragma once

#include <string>
#include <string_view>

#include "platform/charset.h"

namespace mero::testing {

// text (UTF-8) as a UTF-16 file with its byte order mark (or without it).
inline std::string Utf16(std::string_view text, bool little = true, bool mark = true) {
  std::string out;
  const auto unit = [&](unsigned u) {
    const char hi = static_cast<char>(u >> 8);
    const char lo = static_cast<char>(u & 0xFF);
    out += little ? std::string{lo, hi} : std::string{hi, lo};
  };
  if (mark) unit(0xFEFF);
  while (!text.empty()) {
    char32_t u = 0;
    const int n = DecodeUtf8(text, u);
    text.remove_prefix(n > 0 ? static_cast<std::size_t>(n) : 1);
    if (u >= 0x10000) {
      unit(0xD800 + ((u - 0x10000) >> 10));
      unit(0xDC00 + ((u - 0x10000) & 0x3FF));
    } else {
      unit(u);
    }
  }
  return out;
}

}  // namespace mero::testing
