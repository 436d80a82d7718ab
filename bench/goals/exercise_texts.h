// Generated exercise texts for the goal benchmarks: questions with four tags
// each, two text lines per label (one indented by a tab with trailing
// spaces), either of a number of labels or of a size in bytes.
#pragma once

#include <cstddef>
#include <string>

namespace mero::goals {

// Appends question q: five labels (:Qq, .A, .B, .HINT, -A) of two lines.
inline void AppendQuestion(std::string& text, long q) {
  const std::string name = ":Q" + std::to_string(q);
  for (const char* tag : {"", ".A", ".B", ".HINT", "-A"}) {
    text += name;
    text += tag;
    text += "\r\n";
    text += "Some text of the label, with a |/ line break and <VAR> in it.\r\n";
    text += "\tA second line, indented by a tab.   \r\n";
  }
}

inline std::string TextOfLabels(long labels) {
  std::string text;
  text.reserve(static_cast<std::size_t>(labels) * 110);
  for (long q = 1; q <= labels / 5; ++q) AppendQuestion(text, q);
  return text;
}

// At least bytes long, ending at a line end; every label name differs.
inline std::string TextOfSize(std::size_t bytes) {
  std::string text;
  text.reserve(bytes + 1024);
  for (long q = 1; text.size() < bytes; ++q) AppendQuestion(text, q);
  return text;
}

}  // namespace mero::goals
