// Key decoding: terminal key names, escape sequences, characters and Alt forms to BIOS codes; key names
// and key scripts.
#include "tui/key_decode.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tui/memory_terminal.h"

namespace tui {
namespace {

// Checks the tables and parsers that turn terminal key names, escape sequences, characters and Alt
// forms into one pair of key code and shift flags, and the readable names and scripts built on the
// same codes. NameCase holds the expected pair for the first two kinds of input. Each decoder
// returns a value that tests false when the input makes no key, so the tests assert on it before
// reading the code.
struct NameCase {
  const char* name;
  KeyCode code;
  std::uint8_t shift;
};

TEST(KeyDecode, TerminalKeyNames) {
  // Function keys come in blocks of twelve: 1 to 12 plain, from 13 with Shift, from 25 with Ctrl
  // and from 49 with Alt. So KEY_F(29) is 29 - 24, Ctrl-F5, and KEY_F(51) is 51 - 48, Alt-F3.
  const NameCase cases[] = {
      {"KEY_F(1)", kbF1, 0}, {"KEY_F(10)", kbF10, 0}, {"KEY_F(11)", kbF11, 0}, {"KEY_F(12)", kbF12, 0},
      {"KEY_F(13)", kbShiftF1, kbLeftShift}, {"KEY_F(15)", kbShiftF3, kbLeftShift},
      {"KEY_F(19)", kbShiftF7, kbLeftShift}, {"KEY_F(29)", kbCtrlF5, kbCtrlShift},
      {"KEY_F(30)", kbCtrlF6, kbCtrlShift}, {"KEY_F(51)", kbAltF3, kbAltShift}, {"KEY_F(55)", kbAltF7, kbAltShift},
      {"KEY_UP", kbUp, 0}, {"KEY_DOWN", kbDown, 0}, {"KEY_LEFT", kbLeft, 0}, {"KEY_RIGHT", kbRight, 0},
      {"KEY_HOME", kbHome, 0}, {"KEY_END", kbEnd, 0}, {"KEY_PPAGE", kbPgUp, 0}, {"KEY_NPAGE", kbPgDn, 0},
      {"KEY_IC", kbIns, 0}, {"KEY_DC", kbDel, 0},
      {"KEY_SLEFT", kbLeft, kbLeftShift}, {"KEY_SR", kbUp, kbLeftShift}, {"kUP", kbUp, kbLeftShift},
      {"KEY_SIC", kbShiftIns, kbLeftShift}, {"KEY_SDC", kbShiftDel, kbLeftShift},
      {"kLFT5", kbCtrlLeft, kbCtrlShift}, {"kRIT5", kbCtrlRight, kbCtrlShift},
      {"kPRV5", kbCtrlPgUp, kbCtrlShift}, {"kNXT5", kbCtrlPgDn, kbCtrlShift},
      {"kIC5", kbCtrlIns, kbCtrlShift}, {"kDC5", kbCtrlDel, kbCtrlShift},
      {"kHOM5", kbCtrlHome, kbCtrlShift}, {"kEND5", kbCtrlEnd, kbCtrlShift},
      {"kUP3", 0x9800, kbAltShift},
      {"KEY_BTAB", kbShiftTab, 0}, {"KEY_BACKSPACE", kbBack, 0}, {"KEY_ENTER", kbEnter, 0},
  };
  for (const NameCase& c : cases) {
    auto k = DecodeKeyName(c.name);
    ASSERT_TRUE(k) << c.name;
    EXPECT_EQ(k->code, c.code) << c.name;
    EXPECT_EQ(k->shift, c.shift) << c.name;
  }
  // KEY_F(61) lies just past the Alt block, which ends at 60.
  for (const char* unknown : {"KEY_MOUSE_X", "KEY_F(61)", "KEY_F(x)", "kLFT9", ""}) EXPECT_FALSE(DecodeKeyName(unknown)) << unknown;
}

TEST(KeyDecode, EscapeSequences) {
  // The first number names the key and the one after the semicolon the modifier: 2 is Shift, 3 Alt
  // and 5 Ctrl. So "[13;3~" is F3 with Alt. A shifted arrow keeps the plain arrow's code and
  // differs only in the shift flags.
  const NameCase cases[] = {
      {"\x1b[A", kbUp, 0}, {"\x1b[1;5D", kbCtrlLeft, kbCtrlShift}, {"\x1b[1;2C", kbRight, kbLeftShift},
      {"\x1b[5~", kbPgUp, 0}, {"\x1b[6;5~", kbCtrlPgDn, kbCtrlShift}, {"\x1b[3~", kbDel, 0},
      {"\x1b[2;5~", kbCtrlIns, kbCtrlShift}, {"\x1b[2;2~", kbShiftIns, kbLeftShift}, {"\x1b[3;2~", kbShiftDel, kbLeftShift},
      {"\x1b[15~", kbF5, 0}, {"\x1b[18;2~", kbShiftF7, kbLeftShift}, {"\x1b[13;3~", kbAltF3, kbAltShift},
      {"\x1b[21~", kbF10, 0}, {"\x1bOP", kbF1, 0}, {"\x1bO5S", kbCtrlF1 + 0x0300, kbCtrlShift}, {"\x1b[Z", kbShiftTab, kbLeftShift},
      {"\x1b[H", kbHome, 0}, {"\x1b[4~", kbEnd, 0},
  };
  for (const NameCase& c : cases) {
    auto k = DecodeEscapeSequence(c.name);
    // Adding 1 skips the Esc byte, so a failure message does not send a raw escape sequence to the
    // terminal.
    ASSERT_TRUE(k) << c.name + 1;
    EXPECT_EQ(k->code, c.code) << c.name + 1;
    EXPECT_EQ(k->shift, c.shift) << c.name + 1;
  }
  // Refused are sequences that are unfinished, have an unknown key number or modifier, carry too
  // many parameters or lack the leading Esc.
  for (const char* bad : {"\x1b[", "\x1b[99~", "\x1b[1;2;3A", "\x1b[1;9A", "[A", "\x1bX", "\x1b[12345678901~"})
    EXPECT_FALSE(DecodeEscapeSequence(bad)) << bad;
}

TEST(KeyDecode, CharactersAndAltForms) {
  // The low byte is the character and the high byte the key's scan code: 'a' and 'A' share 0x1E
  // and differ in 0x61 and 0x41. Characters outside ASCII get their CP437 byte with a high byte of
  // 0.
  const struct { char32_t ch; KeyCode code; } chars[] = {
      {'\r', kbEnter}, {'\t', kbTab}, {127, kbBack}, {8, kbBack}, {27, kbEsc}, {'a', 0x1E61}, {'A', 0x1E41},
      {' ', kbSpace}, {'1', 0x0231}, {1, 0x1E01}, {25, 0x1519}, {U'é', 0x0082}, {U'░', 0x00B0},
  };
  for (const auto& c : chars) {
    auto k = DecodeChar(c.ch);
    ASSERT_TRUE(k) << static_cast<unsigned>(c.ch);
    EXPECT_EQ(k->code, c.code) << static_cast<unsigned>(c.ch);
  }
  EXPECT_FALSE(DecodeChar(U'\u4E2D'));  // no CP437 form
  // With Alt the low byte is 0, so the case of a letter is lost and 'x' and 'X' give the same
  // code.
  const struct { char32_t ch; KeyCode code; } alts[] = {
      {'x', 0x2D00}, {'X', 0x2D00}, {'g', 0x2200}, {'1', 0x7800}, {'0', 0x8100}, {127, kbAltBack},
  };
  for (const auto& c : alts) {
    auto k = DecodeAltChar(c.ch);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->code, c.code);
    EXPECT_EQ(k->shift, kbAltShift);
  }
}

TEST(KeyNames, NamesRoundTripAndScriptsParse) {
  for (const char* name : {"F1", "F10", "Shift-F3", "Shift-F7", "Ctrl-F5", "Alt-F3", "Alt-F7", "Esc", "Enter", "Tab",
                           "Shift-Tab", "Backspace", "Ins", "Del", "Ctrl-Ins", "Shift-Del", "Alt-G", "Alt-X", "PgUp",
                           "Ctrl-PgDn", "Ctrl-Left", "Home", "End", "Ctrl-Y"}) {
    const KeyCode k = KeyByName(name);
    ASSERT_NE(k, 0) << name;
    EXPECT_EQ(KeyName(k), name);
  }
  EXPECT_EQ(KeyByName("F7"), 0x4100);
  EXPECT_EQ(KeyByName("Alt-G"), 0x2200);
  EXPECT_EQ(KeyByName("Shift-F3"), 0x5600);

  // Quoted text becomes one key for each character, so these six items make seven keys, and "ab"
  // fills places 3 and 4.
  auto keys = ParseKeyScript("F10 Down Enter \"ab\" Shift-Left Esc");
  ASSERT_EQ(keys.size(), 7u);
  EXPECT_EQ(keys[0].code, kbF10);
  EXPECT_EQ(keys[3].code, 0x1E61);
  EXPECT_EQ(keys[4].code, 0x3062);
  EXPECT_EQ(keys[5].code, kbLeft);
  EXPECT_EQ(keys[5].shift, kbLeftShift);
  // A misspelt key name or an unclosed quote throws, so a faulty script cannot pass as a shorter
  // one.
  EXPECT_THROW(ParseKeyScript("F10 Dwn"), std::invalid_argument);
  EXPECT_THROW(ParseKeyScript("\"open"), std::invalid_argument);
}

}  // namespace
}  // namespace tui
