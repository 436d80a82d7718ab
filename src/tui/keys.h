// BIOS key codes (scan code * 256 + character) and keyboard shift flags.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tui {

using KeyCode = std::uint16_t;

enum : std::uint8_t {
  kbRightShift = 0x01,
  kbLeftShift = 0x02,
  kbShift = 0x03,
  kbCtrlShift = 0x04,
  kbAltShift = 0x08,
};

enum : KeyCode {
  kbNoKey = 0x0000,
  kbEsc = 0x011B, kbBack = 0x0E08, kbCtrlBack = 0x0E7F, kbAltBack = 0x0E00,
  kbTab = 0x0F09, kbShiftTab = 0x0F00, kbEnter = 0x1C0D, kbCtrlEnter = 0x1C0A,
  kbSpace = 0x3920,
  kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
  kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400,
  kbShiftF1 = 0x5400, kbShiftF3 = 0x5600, kbShiftF7 = 0x5A00, kbShiftF10 = 0x5D00,
  kbCtrlF1 = 0x5E00, kbCtrlF5 = 0x6200, kbCtrlF6 = 0x6300, kbCtrlF10 = 0x6700,
  kbAltF1 = 0x6800, kbAltF3 = 0x6A00, kbAltF7 = 0x6E00, kbAltF10 = 0x7100,
  kbF11 = 0x8500, kbF12 = 0x8600,
  kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900, kbLeft = 0x4B00, kbRight = 0x4D00,
  kbEnd = 0x4F00, kbDown = 0x5000, kbPgDn = 0x5100, kbIns = 0x5200, kbDel = 0x5300,
  kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlEnd = 0x7500, kbCtrlPgDn = 0x7600,
  kbCtrlHome = 0x7700, kbCtrlPgUp = 0x8400, kbCtrlUp = 0x8D00, kbCtrlDown = 0x9100,
  kbCtrlIns = 0x0400, kbShiftIns = 0x0500, kbCtrlDel = 0x0600, kbShiftDel = 0x0700,
  kbAltSpace = 0x0200,
};

// Scan code of a plain key on the US layout for an ASCII character, 0 when none.
std::uint8_t ScanCodeOf(unsigned char ch);
// The key code of a typed character: its scan code * 256 + the character.
KeyCode CharKey(unsigned char ch);
// Alt plus a letter or digit: scan code * 256; 0 when the character has none.
KeyCode AltKey(unsigned char ch);
// Ctrl plus a letter: scan code * 256 + (letter - 'A' + 1); 0 when not a letter.
KeyCode CtrlKey(unsigned char ch);
// The letter or digit whose Alt code this is, 0 when none.
unsigned char AltChar(KeyCode code);
// Upper case of a CP437 byte (ASCII letters only).
inline unsigned char UpCase(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

// Names used in key scripts and dumps: "F10", "Shift-Tab", "Alt-X", "Ctrl-Ins", "Enter".
// KeyByName returns 0 for an unknown name; shift receives kbShift for "Shift-" arrow forms.
KeyCode KeyByName(std::string_view name, std::uint8_t* shift = nullptr);
std::string KeyName(KeyCode code);

}  // namespace tui
