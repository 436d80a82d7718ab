// Events of the framework: keys with BIOS codes, mouse, commands and broadcasts.
#pragma once

#include <cstdint>

#include "tui/geometry.h"
#include "tui/keys.h"

namespace tui {

enum EventKind : std::uint16_t {
  evNothing = 0x0000,
  evMouseDown = 0x0001,
  evMouseUp = 0x0002,
  evMouseMove = 0x0004,
  evMouseAuto = 0x0008,
  evKeyDown = 0x0010,
  evMouseWheel = 0x0020,
  evCommand = 0x0100,
  evBroadcast = 0x0200,
  evMouse = 0x002F,
  evKeyboard = 0x0010,
  evMessage = 0xFF00,
};

enum : std::uint8_t { mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04 };

struct MouseInfo {
  Point where;              // screen coordinates until a view converts them
  std::uint8_t buttons = 0;
  bool doubleClick = false;
  std::int8_t wheel = 0;    // evMouseWheel: -1 away from the user (scroll up), +1 towards (down)
};

struct KeyInfo {
  KeyCode code = 0;
  std::uint8_t shift = 0;   // kbShift, kbCtrlShift, kbAltShift
  unsigned char Char() const { return code & 0xFF; }
  std::uint8_t Scan() const { return code >> 8; }
};

struct MessageInfo {
  std::uint16_t command = 0;
  void* infoPtr = nullptr;
  long infoLong = 0;
};

struct Event {
  std::uint16_t what = evNothing;
  MouseInfo mouse;
  KeyInfo key;
  MessageInfo message;

  static Event Key(KeyCode code, std::uint8_t shift = 0) {
    Event e;
    e.what = evKeyDown;
    e.key = {code, shift};
    return e;
  }
  static Event Cmd(std::uint16_t command, void* info = nullptr, std::uint16_t kind = evCommand) {
    Event e;
    e.what = kind;
    e.message.command = command;
    e.message.infoPtr = info;
    return e;
  }
  void Clear(void* by = nullptr) {
    what = evNothing;
    message.infoPtr = by;
  }
};

}  // namespace tui
