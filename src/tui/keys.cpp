// Key code helpers: scan codes of the US layout and the names of keys.
#include "tui/keys.h"

#include <array>
#include <cstdio>

namespace tui {
namespace {

// Scan codes for ASCII 0x20..0x7E.
constexpr std::uint8_t kAsciiScan[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ' '..'/'
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // '0'..'?'
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // '@'..'O'
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // 'P'..'_'
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // '`'..'o'
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // 'p'..'~'
};

struct NamedKey {
  const char* name;
  KeyCode code;
};

// Read in both directions: KeyByName goes from name to code, KeyName from code to name. F11 and
// F12 are listed because FunctionKey below stops at 10.
constexpr NamedKey kNamed[] = {
    {"Esc", kbEsc}, {"Backspace", kbBack}, {"Ctrl-Backspace", kbCtrlBack}, {"Alt-Backspace", kbAltBack},
    {"Tab", kbTab}, {"Shift-Tab", kbShiftTab}, {"Enter", kbEnter}, {"Ctrl-Enter", kbCtrlEnter},
    {"Space", kbSpace}, {"Alt-Space", kbAltSpace},
    {"Home", kbHome}, {"Up", kbUp}, {"PgUp", kbPgUp}, {"Left", kbLeft}, {"Right", kbRight},
    {"End", kbEnd}, {"Down", kbDown}, {"PgDn", kbPgDn}, {"Ins", kbIns}, {"Del", kbDel},
    {"Ctrl-Left", kbCtrlLeft}, {"Ctrl-Right", kbCtrlRight}, {"Ctrl-End", kbCtrlEnd},
    {"Ctrl-PgDn", kbCtrlPgDn}, {"Ctrl-Home", kbCtrlHome}, {"Ctrl-PgUp", kbCtrlPgUp},
    {"Ctrl-Up", kbCtrlUp}, {"Ctrl-Down", kbCtrlDown},
    {"Ctrl-Ins", kbCtrlIns}, {"Shift-Ins", kbShiftIns}, {"Ctrl-Del", kbCtrlDel}, {"Shift-Del", kbShiftDel},
    {"F11", kbF11}, {"F12", kbF12},
};

// Keys whose Shift form has no code of its own, so KeyByName reports it through the shift flag.
// Ins and Del are absent because their Shift codes are in kNamed.
constexpr const char* kShiftable[] = {"Home", "Up", "PgUp", "Left", "Right", "End", "Down", "PgDn"};

// The base is one below the first code of each run: "Shift-" with 3 gives 0x53 + 3 = 0x56, which
// is kbShiftF3. 0 tells KeyByName to go on looking.
KeyCode FunctionKey(std::string_view prefix, int n) {
  if (n < 1 || n > 10) return 0;
  if (prefix.empty()) return static_cast<KeyCode>((0x3A + n) << 8);
  if (prefix == "Shift-") return static_cast<KeyCode>((0x53 + n) << 8);
  if (prefix == "Ctrl-") return static_cast<KeyCode>((0x5D + n) << 8);
  if (prefix == "Alt-") return static_cast<KeyCode>((0x67 + n) << 8);
  return 0;
}

}  // namespace

std::uint8_t ScanCodeOf(unsigned char ch) {
  // Keeps the index within the 95 entries of the table.
  if (ch < 0x20 || ch > 0x7E) return 0;
  return kAsciiScan[ch - 0x20];
}

// The named keys come first, since 13, 9 and 8 also lie in the Ctrl-letter range: 13 has to be
// kbEnter, not Ctrl-M. 'a' has scan code 0x1E and gives 0x1E61; bytes above 0x7E have scan code 0,
// so the code is the byte itself.
KeyCode CharKey(unsigned char ch) {
  if (ch == 13) return kbEnter;
  if (ch == 9) return kbTab;
  if (ch == 8) return kbBack;
  if (ch == 27) return kbEsc;
  if (ch >= 1 && ch <= 26) return CtrlKey(static_cast<unsigned char>('A' + ch - 1));
  return static_cast<KeyCode>((ScanCodeOf(ch) << 8) | ch);
}

KeyCode AltKey(unsigned char ch) {
  ch = UpCase(ch);
  if (ch >= 'A' && ch <= 'Z') return static_cast<KeyCode>(ScanCodeOf(ch) << 8);
  // Digits get a separate run, '1' being 0x7800 and '9' 0x8000. Their plain scan codes would
  // collide with other keys: '1' would give 0x0200, which is kbAltSpace.
  if (ch >= '1' && ch <= '9') return static_cast<KeyCode>((0x78 + ch - '1') << 8);
  if (ch == '0') return 0x8100;
  if (ch == '-') return 0x8200;
  if (ch == '=') return 0x8300;
  return 0;
}

KeyCode CtrlKey(unsigned char ch) {
  ch = UpCase(ch);
  if (ch < 'A' || ch > 'Z') return 0;
  // 'X' has scan code 0x2D and is letter 24, so the code is 0x2D18.
  return static_cast<KeyCode>((ScanCodeOf(ch) << 8) | (ch - 'A' + 1));
}

// Inverts AltKey by trying each digit and capital letter, so the two cannot drift apart for those.
unsigned char AltChar(KeyCode code) {
  if (code & 0xFF) return 0;
  for (unsigned char c = '0'; c <= 'Z'; ++c) {
    // AltKey returns 0 for the punctuation between '9' and 'A', which would otherwise match a code
    // of 0.
    if (c > '9' && c < 'A') continue;
    if (AltKey(c) == code) return c;
  }
  if (code == 0x8200) return '-';
  if (code == 0x8300) return '=';
  return 0;
}

// Tries exact names, then function keys, then shifted cursor keys, then a single character after
// "Alt-" or "Ctrl-". The shift output is cleared first and set only for the cursor keys, as the
// other codes already include their modifier.
KeyCode KeyByName(std::string_view name, std::uint8_t* shift) {
  if (shift) *shift = 0;
  for (const auto& k : kNamed)
    if (name == k.name) return k.code;
  for (std::string_view prefix : {"", "Shift-", "Ctrl-", "Alt-"}) {
    if (!name.starts_with(prefix)) continue;
    std::string_view rest = name.substr(prefix.size());
    // At least one digit must follow the F, and nothing but digits.
    if (rest.size() >= 2 && rest[0] == 'F' && rest.find_first_not_of("0123456789", 1) == std::string_view::npos) {
      int n = 0;
      for (char c : rest.substr(1)) n = n * 10 + (c - '0');
      if (KeyCode k = FunctionKey(prefix, n)) return k;
    }
  }
  if (name.starts_with("Shift-")) {
    std::string_view rest = name.substr(6);
    for (const char* s : kShiftable) {
      if (rest != s) continue;
      if (shift) *shift = kbLeftShift;
      // Called without the shift pointer, because the inner call would reset the flag just set.
      // "Shift-Left" thus returns kbLeft with kbLeftShift.
      return KeyByName(rest);
    }
  }
  // Exactly one character may follow the prefix; AltKey or CtrlKey gives 0 if it has no code.
  if (name.size() == 5 && name.starts_with("Alt-")) return AltKey(static_cast<unsigned char>(name[4]));
  if (name.size() == 6 && name.starts_with("Ctrl-")) return CtrlKey(static_cast<unsigned char>(name[5]));
  return 0;
}

std::string KeyName(KeyCode code) {
  for (const auto& k : kNamed)
    if (k.code == code) return k.name;
  const int scan = code >> 8;
  if ((code & 0xFF) == 0) {
    // Each run covers base + 1 to base + 10. They do not overlap: Shift ends at 0x5D and Ctrl
    // starts at 0x5E.
    const struct { int base; const char* prefix; } fkeys[] = {{0x3A, ""}, {0x53, "Shift-"}, {0x5D, "Ctrl-"}, {0x67, "Alt-"}};
    for (const auto& f : fkeys)
      if (scan > f.base && scan <= f.base + 10) return std::string(f.prefix) + "F" + std::to_string(scan - f.base);
    if (unsigned char c = AltChar(code)) return std::string("Alt-") + static_cast<char>(c);
  }
  const unsigned char ch = code & 0xFF;
  // The whole code is compared, so a control character with a different scan code is not named as
  // a Ctrl letter.
  if (ch >= 1 && ch <= 26 && CtrlKey(static_cast<unsigned char>('A' + ch - 1)) == code)
    return std::string("Ctrl-") + static_cast<char>('A' + ch - 1);
  if (ch >= 0x20) return std::string(1, static_cast<char>(ch));
  char buf[8];
  // Codes without a name become four hex digits: 0x8700 prints as "8700".
  std::snprintf(buf, sizeof buf, "%04X", code);
  return buf;
}

}  // namespace tui
