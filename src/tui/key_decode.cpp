// Key decoding tables: function keys, cursor keys with modifiers, control characters.
#include "tui/key_decode.h"

#include "tui/cp437.h"

namespace tui {
namespace {


// Cursor and editing keys: the BIOS codes with Shift (same code, shift flag), Ctrl and Alt.
struct CursorKey {
  KeyCode plain;
  KeyCode shifted;  // code reported with Shift (Ins and Del have their own)
  KeyCode ctrl;
  KeyCode alt;
};

// Searched by the plain column; Shift on the arrow and paging keys shows only in the flags.
constexpr CursorKey kCursorKeys[] = {
    {kbUp, kbUp, kbCtrlUp, 0x9800},        {kbDown, kbDown, kbCtrlDown, 0xA000},
    {kbLeft, kbLeft, kbCtrlLeft, 0x9B00},  {kbRight, kbRight, kbCtrlRight, 0x9D00},
    {kbHome, kbHome, kbCtrlHome, 0x9700},  {kbEnd, kbEnd, kbCtrlEnd, 0x9F00},
    {kbPgUp, kbPgUp, kbCtrlPgUp, 0x9900},  {kbPgDn, kbPgDn, kbCtrlPgDn, 0xA100},
    {kbIns, kbShiftIns, kbCtrlIns, 0xA200}, {kbDel, kbShiftDel, kbCtrlDel, 0xA300},
};

// Recognizes unmodified function keys only: kbF1 is 0x3B00, giving 0x3B - 0x3A = 1, while
// kbShiftF1 gives 0. F11 and F12 lie outside the run and are compared directly. 0 means the key is
// not a function key.
int FunctionNumber(KeyCode k) {
  const int scan = k >> 8;
  if ((k & 0xFF) != 0) return 0;
  if (scan >= 0x3B && scan <= 0x44) return scan - 0x3A;
  if (k == kbF11) return 11;
  if (k == kbF12) return 12;
  return 0;
}

// Each modifier has its own run of scan codes, and Alt wins over Ctrl, which wins over Shift.
// Ctrl-F5 is 0x5D + 5 = 0x62, so 0x6200. Numbers outside 1 to 12 give 0.
KeyCode FunctionKey(int n, bool shift, bool ctrl, bool alt) {
  if (n >= 1 && n <= 10) {
    if (alt) return static_cast<KeyCode>((0x67 + n) << 8);
    if (ctrl) return static_cast<KeyCode>((0x5D + n) << 8);
    if (shift) return static_cast<KeyCode>((0x53 + n) << 8);
    return static_cast<KeyCode>((0x3A + n) << 8);
  }
  // F11 and F12 use pairs of codes: Shift-F12 is 0x87 + 1, so 0x8800.
  if (n == 11 || n == 12) {
    const int i = n - 11;
    if (alt) return static_cast<KeyCode>((0x8B + i) << 8);
    if (ctrl) return static_cast<KeyCode>((0x89 + i) << 8);
    if (shift) return static_cast<KeyCode>((0x87 + i) << 8);
    return static_cast<KeyCode>((0x85 + i) << 8);
  }
  return 0;
}

struct NameBase {
  std::string_view name;
  KeyCode key;
};

// These names may be followed by a modifier digit, which DecodeKeyName splits off.
constexpr NameBase kExtendedBases[] = {
    {"kUP", kbUp}, {"kDN", kbDown}, {"kLFT", kbLeft}, {"kRIT", kbRight}, {"kHOM", kbHome},
    {"kEND", kbEnd}, {"kPRV", kbPgUp}, {"kNXT", kbPgDn}, {"kIC", kbIns}, {"kDC", kbDel},
};

struct NamedKey {
  std::string_view name;
  KeyCode key;
  // Uses the numbering of ModifiedKey: 1 leaves the key plain, 2 adds Shift.
  int modifier;
};

// KEY_BTAB has modifier 1 because kbShiftTab is already the shifted code. The keypad corners A1,
// A3, C1 and C3 stand for Home, PgUp, End and PgDn.
constexpr NamedKey kNames[] = {
    {"KEY_UP", kbUp, 1}, {"KEY_DOWN", kbDown, 1}, {"KEY_LEFT", kbLeft, 1}, {"KEY_RIGHT", kbRight, 1},
    {"KEY_HOME", kbHome, 1}, {"KEY_END", kbEnd, 1}, {"KEY_PPAGE", kbPgUp, 1}, {"KEY_NPAGE", kbPgDn, 1},
    {"KEY_IC", kbIns, 1}, {"KEY_DC", kbDel, 1},
    {"KEY_SR", kbUp, 2}, {"KEY_SF", kbDown, 2}, {"KEY_SLEFT", kbLeft, 2}, {"KEY_SRIGHT", kbRight, 2},
    {"KEY_SHOME", kbHome, 2}, {"KEY_SEND", kbEnd, 2}, {"KEY_SPREVIOUS", kbPgUp, 2}, {"KEY_SNEXT", kbPgDn, 2},
    {"KEY_SIC", kbIns, 2}, {"KEY_SDC", kbDel, 2},
    {"KEY_BTAB", kbShiftTab, 1}, {"KEY_BACKSPACE", kbBack, 1}, {"KEY_ENTER", kbEnter, 1},
    {"KEY_A1", kbHome, 1}, {"KEY_A3", kbPgUp, 1}, {"KEY_C1", kbEnd, 1}, {"KEY_C3", kbPgDn, 1},
};

}  // namespace

std::optional<KeyInfo> ModifiedKey(KeyCode base, int modifier) {
  if (modifier < 1 || modifier > 8) return std::nullopt;
  // Less one, the parameter is a bit mask: 6 becomes 5, which is Shift (1) plus Ctrl (4).
  const int m = modifier - 1;
  const bool shift = m & 1, alt = m & 2, ctrl = m & 4;
  // The parameter does not tell the two Shift keys apart, so the left one is reported.
  const std::uint8_t flags = static_cast<std::uint8_t>((shift ? kbLeftShift : 0) | (ctrl ? kbCtrlShift : 0) | (alt ? kbAltShift : 0));
  if (int n = FunctionNumber(base)) return KeyInfo{FunctionKey(n, shift, ctrl, alt), flags};
  for (const CursorKey& k : kCursorKeys) {
    if (k.plain != base) continue;
    // One code has to stand for a combination, so Alt takes precedence over Ctrl and Ctrl over
    // Shift, while the flags keep them all. Modifier 6 on kbLeft gives kbCtrlLeft with both Shift
    // and Ctrl flagged.
    if (alt) return KeyInfo{k.alt, flags};
    if (ctrl) return KeyInfo{k.ctrl, flags};
    if (shift) return KeyInfo{k.shifted, flags};
    return KeyInfo{k.plain, 0};
  }
  if (base == kbTab && shift) return KeyInfo{kbShiftTab, flags};
  // Keys without codes of their own for modifiers keep the base code, so Ctrl-Enter from an escape
  // sequence is kbEnter with the Ctrl flag.
  return KeyInfo{base, flags};
}

std::optional<KeyInfo> DecodeKeyName(std::string_view name) {
  if (name.starts_with("KEY_F(") && name.ends_with(")")) {
    int n = 0;
    // The 7 is the six characters of "KEY_F(" plus the closing bracket.
    for (char c : name.substr(6, name.size() - 7)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    // The upper limit keeps group within the five modifiers below; empty brackets leave n at 0 and
    // are refused here.
    if (n < 1 || n > 60) return std::nullopt;
    // Terminals number shifted function keys on: 13-24 Shift, 25-36 Ctrl, 37-48 Ctrl+Shift, 49-60 Alt.
    const int group = (n - 1) / 12, k = (n - 1) % 12 + 1;
    const int modifiers[] = {1, 2, 5, 6, 3};
    // For 30, group is 29 / 12 = 2 and k is 29 % 12 + 1 = 6, which gives Ctrl-F6.
    return ModifiedKey(FunctionKey(k, false, false, false), modifiers[group]);
  }
  for (const NamedKey& k : kNames)
    if (name == k.name) return ModifiedKey(k.key, k.modifier);
  for (const NameBase& b : kExtendedBases) {
    if (!name.starts_with(b.name)) continue;
    std::string_view rest = name.substr(b.name.size());
    if (rest.empty()) return ModifiedKey(b.key, 2);  // kUP / kDN: the shifted forms
    // "kLFT5" leaves "5", the modifier for Ctrl, and becomes kbCtrlLeft.
    if (rest.size() == 1 && rest[0] >= '2' && rest[0] <= '8') return ModifiedKey(b.key, rest[0] - '0');
  }
  return std::nullopt;
}

// Enter, Tab, Backspace and Esc are picked out first, since most of them would otherwise decode as
// Ctrl plus a letter: 9 would be Ctrl-I. Both 8 and 127 count as Backspace because terminals
// differ in which they send.
std::optional<KeyInfo> DecodeChar(char32_t ch) {
  switch (ch) {
    case '\r':
    case '\n': return KeyInfo{kbEnter, 0};
    case '\t': return KeyInfo{kbTab, 0};
    case 8:
    case 127: return KeyInfo{kbBack, 0};
    case 27: return KeyInfo{kbEsc, 0};
    case 0: return std::nullopt;
    default: break;
  }
  // Character 24 maps to 'X', so the code is that of Ctrl-X, 0x2D18.
  if (ch < 0x20) return KeyInfo{CtrlKey(static_cast<unsigned char>('A' + ch - 1)), kbCtrlShift};
  const int c = UnicodeToCp437(ch);
  // A result below 0x20, negative ones included, is refused; CharKey would take 1 to 26 for
  // control keys.
  if (c < 0x20) return std::nullopt;
  return KeyInfo{CharKey(static_cast<unsigned char>(c)), 0};
}

std::optional<KeyInfo> DecodeAltChar(char32_t ch) {
  if (ch == 127 || ch == 8) return KeyInfo{kbAltBack, kbAltShift};
  if (ch == '\r' || ch == '\n') return KeyInfo{0x1C00, kbAltShift};
  if (ch == ' ') return KeyInfo{kbAltSpace, kbAltShift};
  // Must come before the narrowing cast, which would cut U+0141 down to 0x41 and report Alt-A.
  if (ch > 0x7F) return std::nullopt;
  if (KeyCode k = AltKey(static_cast<unsigned char>(ch))) return KeyInfo{k, kbAltShift};
  return std::nullopt;
}

std::optional<KeyInfo> DecodeEscapeSequence(std::string_view seq) {
  // The shortest sequence is Esc, an introducer and a final byte.
  if (seq.size() < 3 || seq[0] != 27) return std::nullopt;
  const char final = seq.back();
  if (seq[1] == 'O') {
    // SS3: F1-F4 and cursor keys in application mode, optionally with a modifier digit.
    int mod = 1;
    // "\x1bO5P" has the digit 5 before its final byte and gives Ctrl-F1.
    if (seq.size() == 4 && seq[2] >= '2' && seq[2] <= '8') mod = seq[2] - '0';
    else if (seq.size() != 3) return std::nullopt;
    switch (final) {
      case 'P': return ModifiedKey(kbF1, mod);
      case 'Q': return ModifiedKey(kbF2, mod);
      case 'R': return ModifiedKey(kbF3, mod);
      case 'S': return ModifiedKey(kbF4, mod);
      case 'A': return ModifiedKey(kbUp, mod);
      case 'B': return ModifiedKey(kbDown, mod);
      case 'C': return ModifiedKey(kbRight, mod);
      case 'D': return ModifiedKey(kbLeft, mod);
      case 'H': return ModifiedKey(kbHome, mod);
      case 'F': return ModifiedKey(kbEnd, mod);
      case 'M': return ModifiedKey(kbEnter, mod);
      default: return std::nullopt;
    }
  }
  if (seq[1] != '[') return std::nullopt;
  // CSI: parameters separated by ';', then the final byte.
  int params[2] = {0, 1};
  int count = 0, value = 0;
  bool any = false;
  for (char c : seq.substr(2, seq.size() - 3)) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
      // Stops long digit runs before value can overflow.
      if (value > 1000) return std::nullopt;
    } else if (c == ';') {
      // Further parameters are counted but not stored, which keeps the write in bounds until the
      // count is checked after the loop.
      if (count < 2) params[count] = value;
      ++count;
      value = 0;
      any = false;
    } else {
      return std::nullopt;
    }
  }
  // Stores the last parameter, which no ';' follows. An empty one after a ';' counts as 0, so
  // "\x1b[1;A" has modifier 0 and ModifiedKey refuses it.
  if (any || count > 0) {
    if (count < 2) params[count] = value;
    ++count;
  }
  if (count > 2) return std::nullopt;
  const int mod = count == 2 ? params[1] : 1;
  switch (final) {
    case 'A': return ModifiedKey(kbUp, mod);
    case 'B': return ModifiedKey(kbDown, mod);
    case 'C': return ModifiedKey(kbRight, mod);
    case 'D': return ModifiedKey(kbLeft, mod);
    case 'H': return ModifiedKey(kbHome, mod);
    case 'F': return ModifiedKey(kbEnd, mod);
    case 'P': return ModifiedKey(kbF1, mod);
    case 'Q': return ModifiedKey(kbF2, mod);
    case 'R': return ModifiedKey(kbF3, mod);
    case 'S': return ModifiedKey(kbF4, mod);
    // This final byte already means Shift-Tab, so the parameters are not consulted.
    case 'Z': return KeyInfo{kbShiftTab, kbLeftShift};
    case '~': break;
    default: return std::nullopt;
  }
  // Home and End have two numbers each because terminals differ. "\x1b[3;2~" finds kbDel with
  // modifier 2 and gives kbShiftDel.
  static constexpr struct { int code; KeyCode key; } kTilde[] = {
      {1, kbHome}, {7, kbHome}, {4, kbEnd}, {8, kbEnd}, {2, kbIns}, {3, kbDel}, {5, kbPgUp}, {6, kbPgDn},
      {11, kbF1}, {12, kbF2}, {13, kbF3}, {14, kbF4}, {15, kbF5}, {17, kbF6}, {18, kbF7}, {19, kbF8},
      {20, kbF9}, {21, kbF10}, {23, kbF11}, {24, kbF12},
  };
  for (const auto& t : kTilde)
    if (t.code == params[0]) return ModifiedKey(t.key, mod);
  return std::nullopt;
}

}  // namespace tui
