// Reading a UTF-16 exercise text as UTF-8.
#include "exercise/utf16_source.h"

#include <algorithm>

#include "platform/charset.h"

namespace mero {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A character of the first line of a text: printable ASCII, a tab or a line end.
bool TextByte(unsigned char c) { return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\r' || c == '\n'; }

// A text saved as UTF-16 without its mark: its first two units are ASCII,
// their other byte zero (no text in code page 437 or UTF-8 holds a NUL there).
bool UnmarkedUtf16(const char* buf, std::size_t have, bool little) {
  if (have < 4) return false;
  for (std::size_t i = 0; i < 4; i += 2) {
    const auto lo = static_cast<unsigned char>(buf[little ? i : i + 1]);
    const auto hi = static_cast<unsigned char>(buf[little ? i + 1 : i]);
    if (hi != 0 || !TextByte(lo)) return false;
  }
  return true;
}

}  // namespace

int TUtf16Source::Read(char* buf, std::size_t size, std::size_t& got) {
  if (mode_ == Mode::Plain) return raw_.Read(buf, size, got);
  if (mode_ == Mode::Unknown) {
    // The mark is in the first two bytes, and the first two units tell a
    // text without it; a first read that gives fewer bytes (a pipe, a tiny
    // file) is completed before deciding.
    const int code = raw_.Read(buf, size, got);
    if (code != 0) return code;
    std::size_t have = got;
    while (have < 4 && have < size) {
      std::size_t more = 0;
      const int c = raw_.Read(buf + have, size - have, more);
      if (c != 0) return c;
      if (more == 0) break;
      have += more;
    }
    got = have;
    const auto b0 = have > 0 ? static_cast<unsigned char>(buf[0]) : 0u;
    const auto b1 = have > 1 ? static_cast<unsigned char>(buf[1]) : 0u;
    if ((b0 == 0xFF && b1 == 0xFE) || UnmarkedUtf16(buf, have, true)) {
      mode_ = Mode::Little;
    } else if ((b0 == 0xFE && b1 == 0xFF) || UnmarkedUtf16(buf, have, false)) {
      mode_ = Mode::Big;
    } else {
      mode_ = Mode::Plain;
      return 0;
    }
    buffer_.in.assign(buf, have);
    buffer_.Start(have == 0);
    Decode(have == 0);
  }
  return buffer_.Read(raw_, buf, size, got, [this](bool atEnd) { Decode(atEnd); }, [] { return false; });
}

void TUtf16Source::Decode(bool atEnd) {
  std::size_t i = 0;
  for (; i + 2 <= buffer_.in.size(); i += 2) {
    const auto a = static_cast<unsigned char>(buffer_.in[i]);
    const auto b = static_cast<unsigned char>(buffer_.in[i + 1]);
    const char32_t unit = mode_ == Mode::Little ? (b << 8 | a) : (a << 8 | b);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (high_ != 0) AppendUtf8(buffer_.out, kReplacement);
      high_ = unit;
      continue;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      AppendUtf8(buffer_.out, high_ != 0 ? 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00) : kReplacement);
      high_ = 0;
      continue;
    }
    if (high_ != 0) AppendUtf8(buffer_.out, kReplacement);
    high_ = 0;
    AppendUtf8(buffer_.out, unit);
  }
  buffer_.in.erase(0, i);
  if (!atEnd) return;
  if (high_ != 0) AppendUtf8(buffer_.out, kReplacement);
  if (!buffer_.in.empty()) AppendUtf8(buffer_.out, kReplacement);
  high_ = 0;
  buffer_.in.clear();
}

}  // namespace mero
