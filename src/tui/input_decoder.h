// Splits the bytes a terminal sends into keys and mouse reports: characters in the locale's
// encoding, Esc alone or as Alt, the key sequences of the terminal description, xterm-style
// sequences with modifiers, and mouse reports in the X10, SGR and urxvt forms. Free of the terminal
// library (the key sequences of the terminal description come in through a lookup function), so it
// is tested as a table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tui/event.h"

namespace tui {

// One mouse report as the terminal sent it.
struct MouseReport {
  enum Action : std::uint8_t { Press, Release, Motion, WheelUp, WheelDown } action = Press;
  std::uint8_t button = 0;  // mbLeftButton, mbMiddleButton, mbRightButton; 0 when not said (X10 release)
  Point where;              // 0-based screen cell
  std::uint8_t shift = 0;   // kbShift, kbCtrlShift, kbAltShift held with it
};

struct DecodedInput {
  enum Kind : std::uint8_t { Key, Mouse } kind = Key;
  KeyInfo key;
  MouseReport mouse;
};

// What the terminal description says of a byte sequence that starts with Esc.
struct KeyLookup {
  enum Match : std::uint8_t { None, Prefix, Key } match = None;  // Prefix: a longer sequence starts so
  KeyInfo key;
};
using KeyTable = std::function<KeyLookup(std::string_view sequence)>;

class InputDecoder {
 public:
  explicit InputDecoder(KeyTable table = {});
  void Feed(std::string_view bytes);
  // The next whole input. Bytes that may begin a longer sequence stay until more arrive, unless
  // flush is set (nothing more came in time): then they are taken as they stand. Bytes that make
  // no key (an unknown sequence, a broken mouse report) are dropped.
  std::optional<DecodedInput> Next(bool flush = false);
  // What the bytes held back wait for: nothing, the rest after a lone Esc (Esc alone or Alt plus a
  // key), or the rest of a sequence or character already begun.
  enum class Waiting : std::uint8_t { Nothing, AfterEscape, RestOfSequence };
  Waiting Holding() const;
  bool Empty() const { return buf_.empty(); }

 private:
  struct Step {
    std::size_t used = 0;  // bytes taken; 0 with no input means "wait for more"
    std::optional<DecodedInput> input;
  };
  Step Parse(bool flush) const;
  Step ParseEscape(bool flush) const;
  Step ParseCsi(bool flush) const;
  Step ParseChar(std::size_t at, bool alt, bool flush) const;
  KeyTable table_;
  std::string buf_;
};

}  // namespace tui
