// Input decoding: characters, Esc and Alt, key sequences, mouse reports.
#include "tui/input_decoder.h"

#include <cwchar>

#include "tui/key_decode.h"

namespace tui {
namespace {

constexpr char kEsc = '\x1b';

bool IsFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }
bool IsParameter(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }

std::uint8_t ButtonOf(int low) {
  switch (low) {
    case 0: return mbLeftButton;
    case 1: return mbMiddleButton;
    case 2: return mbRightButton;
    default: return 0;
  }
}

// A mouse report from the xterm button code (without the offset of 32 of the X10 form) and 1-based
// coordinates; none for buttons and wheels the framework has no use for.
std::optional<DecodedInput> MouseOf(int code, int column, int row, bool released) {
  if (code < 0 || (code & 128) || column < 1 || row < 1) return std::nullopt;
  DecodedInput in;
  in.kind = DecodedInput::Mouse;
  MouseReport& m = in.mouse;
  m.where = {column - 1, row - 1};
  m.shift = static_cast<std::uint8_t>(((code & 4) ? kbLeftShift : 0) | ((code & 8) ? kbAltShift : 0) |
                                      ((code & 16) ? kbCtrlShift : 0));
  const int low = code & 3;
  if (code & 64) {
    if (low > 1) return std::nullopt;  // sideways wheels
    m.action = low == 0 ? MouseReport::WheelUp : MouseReport::WheelDown;
    return in;
  }
  m.button = ButtonOf(low);
  if (code & 32) m.action = MouseReport::Motion;
  else if (released || low == 3) m.action = MouseReport::Release;
  else m.action = MouseReport::Press;
  return in;
}

DecodedInput KeyInput(KeyInfo k) {
  DecodedInput in;
  in.kind = DecodedInput::Key;
  in.key = k;
  return in;
}

// Up to three decimal numbers separated by ';' (the parameters of a mouse report); false for
// anything else.
bool ThreeNumbers(std::string_view s, int out[3]) {
  int count = 0, value = 0;
  bool digits = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      if (value > 100000) return false;
      value = value * 10 + (c - '0');
      digits = true;
    } else if (c == ';' && digits && count < 2) {
      out[count++] = value;
      value = 0;
      digits = false;
    } else {
      return false;
    }
  }
  if (!digits || count != 2) return false;
  out[2] = value;
  return true;
}

}  // namespace

InputDecoder::InputDecoder(KeyTable table) : table_(std::move(table)) {}

void InputDecoder::Feed(std::string_view bytes) { buf_.append(bytes); }

std::optional<DecodedInput> InputDecoder::Next(bool flush) {
  while (!buf_.empty()) {
    const Step step = Parse(flush);
    if (step.used == 0) return std::nullopt;  // the rest has not arrived yet
    buf_.erase(0, step.used);
    if (step.input) return step.input;
  }
  return std::nullopt;
}

InputDecoder::Waiting InputDecoder::Holding() const {
  if (buf_.empty()) return Waiting::Nothing;
  if (buf_.size() == 1 && buf_[0] == kEsc) return Waiting::AfterEscape;
  return Parse(false).used == 0 ? Waiting::RestOfSequence : Waiting::Nothing;
}

InputDecoder::Step InputDecoder::Parse(bool flush) const {
  if (buf_.empty()) return {};
  if (buf_[0] != kEsc) return ParseChar(0, false, flush);
  return ParseEscape(flush);
}

InputDecoder::Step InputDecoder::ParseChar(std::size_t at, bool alt, bool flush) const {
  std::mbstate_t state{};
  wchar_t wc = 0;
  std::size_t n = std::mbrtowc(&wc, buf_.data() + at, buf_.size() - at, &state);
  if (n == static_cast<std::size_t>(-2)) return flush ? Step{buf_.size(), std::nullopt} : Step{};
  if (n == static_cast<std::size_t>(-1)) return {at + 1, std::nullopt};
  if (n == 0) {
    n = 1;
    wc = 0;
  }
  const std::optional<KeyInfo> k = alt ? DecodeAltChar(static_cast<char32_t>(wc)) : DecodeChar(static_cast<char32_t>(wc));
  return {at + n, k ? std::optional<DecodedInput>(KeyInput(*k)) : std::nullopt};
}

InputDecoder::Step InputDecoder::ParseEscape(bool flush) const {
  const std::size_t size = buf_.size();
  if (size == 1) return flush ? Step{1, KeyInput({kbEsc, 0})} : Step{};
  // Two Esc in a row: the first is a key of its own. So is an Esc before a control key (Enter,
  // Tab, Ctrl and a letter): keys typed fast one after the other, not Alt plus the second, which
  // terminals send only for printable keys (and Backspace).
  const unsigned char second = static_cast<unsigned char>(buf_[1]);
  if (second == kEsc || (second < 0x20 && second != 0x08)) return {1, KeyInput({kbEsc, 0})};
  if (buf_[1] == '[') {
    if (size == 2 && !flush) return {};
    if (size > 2 && (buf_[2] == 'M' || buf_[2] == '<')) return ParseCsi(flush);
  }
  // The key sequences of the terminal description, longest first.
  if (table_) {
    for (std::size_t k = 2; k <= size; ++k) {
      const KeyLookup found = table_(std::string_view(buf_).substr(0, k));
      if (found.match == KeyLookup::Key) return {k, KeyInput(found.key)};
      if (found.match == KeyLookup::None) break;
      if (k == size && !flush) return {};
    }
  }
  if (buf_[1] == '[') return ParseCsi(flush);
  if (buf_[1] == 'O' && size == 2) {
    if (!flush) return {};
    return ParseChar(1, true, flush);  // Alt-O
  }
  if (buf_[1] == 'O') {
    std::size_t k = 2;
    while (k < size && IsParameter(static_cast<unsigned char>(buf_[k]))) ++k;
    if (k == size) return flush ? Step{size, std::nullopt} : Step{};
    if (!IsFinal(static_cast<unsigned char>(buf_[k]))) return {k, std::nullopt};
    const std::optional<KeyInfo> key = DecodeEscapeSequence(std::string_view(buf_).substr(0, k + 1));
    return {k + 1, key ? std::optional<DecodedInput>(KeyInput(*key)) : std::nullopt};
  }
  return ParseChar(1, true, flush);
}

InputDecoder::Step InputDecoder::ParseCsi(bool flush) const {
  const std::size_t size = buf_.size();
  const std::string_view buf(buf_);
  if (size < 3) return flush ? Step{size, std::nullopt} : Step{};
  if (buf[2] == 'M') {
    // X10: three bytes, each its value plus 32.
    if (size < 6) return flush ? Step{size, std::nullopt} : Step{};
    const auto b = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(buf[i])); };
    return {6, MouseOf(b(3) - 32, b(4) - 32, b(5) - 32, false)};
  }
  std::size_t k = 2;
  if (buf[2] == '<') {
    // SGR: button;column;row then M for a press or motion, m for a release.
    k = 3;
    while (k < size && ((buf[k] >= '0' && buf[k] <= '9') || buf[k] == ';')) ++k;
    if (k == size) return flush ? Step{size, std::nullopt} : Step{};
    int n[3];
    if ((buf[k] != 'M' && buf[k] != 'm') || !ThreeNumbers(buf.substr(3, k - 3), n)) return {k + 1, std::nullopt};
    return {k + 1, MouseOf(n[0], n[1], n[2], buf[k] == 'm')};
  }
  while (k < size && IsParameter(static_cast<unsigned char>(buf[k]))) ++k;
  while (k < size && IsIntermediate(static_cast<unsigned char>(buf[k]))) ++k;
  if (k == size) return flush ? Step{size, std::nullopt} : Step{};
  if (!IsFinal(static_cast<unsigned char>(buf[k]))) return {k, std::nullopt};  // broken off: drop it
  const std::string_view seq = buf.substr(0, k + 1);
  int n[3];
  if (buf[k] == 'M' && ThreeNumbers(buf.substr(2, k - 2), n)) return {k + 1, MouseOf(n[0] - 32, n[1], n[2], false)};
  const std::optional<KeyInfo> key = DecodeEscapeSequence(seq);
  return {k + 1, key ? std::optional<DecodedInput>(KeyInput(*key)) : std::nullopt};
}

}  // namespace tui
