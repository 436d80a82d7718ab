// The in-memory terminal and the key script parser.
#include "tui/memory_terminal.h"

#include <cstdio>
#include <map>
#include <stdexcept>

#include "platform/charset.h"
#include "tui/cp437.h"

namespace tui {
namespace {

using mero::AppendUtf8;

// Feeds a program from a queue of scripted steps and keeps what it draws in a grid of cells that
// can be read back as text. The Push methods and Then append steps; NextEvent takes them from the
// front, running actions itself and returning events to the caller. WriteRow fills the grid, which
// Row, Text, AttrText and Shows read. Once the queue is empty, each further poll counts towards
// kMaxIdlePolls, and taking a step resets that count.
constexpr int kMaxIdlePolls = 2000;

}  // namespace

std::vector<KeyInfo> ParseKeyScript(std::string_view script) {
  std::vector<KeyInfo> keys;
  std::size_t i = 0;
  while (i < script.size()) {
    if (script[i] == ' ' || script[i] == '\n' || script[i] == '\t') {
      ++i;
      continue;
    }
    // There are no escapes inside quotes, so quoted text cannot contain a double quote. Spaces in
    // it are typed as keys, and an empty pair adds none.
    if (script[i] == '"') {
      std::size_t end = script.find('"', i + 1);
      if (end == std::string_view::npos) throw std::invalid_argument("unterminated text in key script");
      for (char c : script.substr(i + 1, end - i - 1)) keys.push_back({CharKey(static_cast<unsigned char>(c)), 0});
      i = end + 1;
      continue;
    }
    std::size_t end = script.find_first_of(" \n\t", i);
    if (end == std::string_view::npos) end = script.size();
    std::string_view token = script.substr(i, end - i);
    i = end;
    std::uint8_t shift = 0;
    KeyCode code = KeyByName(token, &shift);
    // A single character that is not a key name stands for itself, so a bare x types x; a longer
    // unknown name throws.
    if (code == 0 && token.size() == 1) code = CharKey(static_cast<unsigned char>(token[0]));
    if (code == 0) throw std::invalid_argument("unknown key in script: " + std::string(token));
    keys.push_back({code, shift});
  }
  return keys;
}

MemoryTerminal::MemoryTerminal(int width, int height, ScreenKind kind)
    : size_{width, height}, kind_(kind), cells_(static_cast<std::size_t>(width * height)) {}

// Clips cell by cell: with x = -2 and count = 5, cells[2] lands in column 0 and cells[4] in column
// 2.
void MemoryTerminal::WriteRow(int x, int y, const Cell* cells, int count) {
  if (y < 0 || y >= size_.y) return;
  for (int i = 0; i < count; ++i) {
    const int cx = x + i;
    if (cx < 0 || cx >= size_.x) continue;
    cells_[static_cast<std::size_t>(y * size_.x + cx)] = cells[i];
  }
}

void MemoryTerminal::SetCursor(Point where, bool visible) {
  cursor_ = where;
  cursorVisible_ = visible;
}

std::optional<TerminalEvent> MemoryTerminal::NextEvent(int) {
  while (!script_.empty()) {
    Step step = std::move(script_.front());
    script_.pop_front();
    idlePolls_ = 0;
    // The step is already off the queue, so an action may push further steps. The loop then goes
    // on without returning to the caller.
    if (step.action) {
      step.action();
      continue;
    }
    // The size changes only when the event is delivered, and the grid is reset, so earlier
    // contents are gone until the program redraws.
    if (step.event && step.event->kind == TerminalEvent::Resize) {
      size_ = step.event->newSize;
      cells_.assign(static_cast<std::size_t>(size_.x * size_.y), Cell{});
    }
    return step.event;
  }
  // The first 2000 empty polls in a row return nothing and the 2001st throws.
  if (++idlePolls_ > kMaxIdlePolls) {
    idlePolls_ = 0;
    throw std::runtime_error("key script exhausted while the program still waits for input");
  }
  return std::nullopt;
}

void MemoryTerminal::PushKey(KeyCode code, std::uint8_t shift) {
  TerminalEvent e;
  e.kind = TerminalEvent::Key;
  e.key = {code, shift};
  script_.push_back({e, {}});
}

void MemoryTerminal::PushKeys(std::string_view script) {
  for (const KeyInfo& k : ParseKeyScript(script)) PushKey(k.code, k.shift);
}

void MemoryTerminal::PushMouse(std::uint16_t what, int x, int y, std::uint8_t buttons, bool doubleClick) {
  TerminalEvent e;
  e.kind = TerminalEvent::Mouse;
  e.mouseWhat = what;
  e.mouse = {{x, y}, buttons, doubleClick};
  script_.push_back({e, {}});
}

void MemoryTerminal::PushClick(int x, int y, bool doubleClick) {
  PushMouse(evMouseDown, x, y, mbLeftButton, doubleClick);
  PushMouse(evMouseUp, x, y, 0);
}

void MemoryTerminal::PushWheel(int x, int y, int notch) {
  TerminalEvent e;
  e.kind = TerminalEvent::Mouse;
  e.mouseWhat = evMouseWheel;
  e.mouse.where = {x, y};
  // Only the sign counts: -3 becomes -1, while 0 and 3 become 1.
  e.mouse.wheel = static_cast<std::int8_t>(notch < 0 ? -1 : 1);
  script_.push_back({e, {}});
}

void MemoryTerminal::PushDrag(Point from, Point to) {
  PushMouse(evMouseDown, from.x, from.y);
  PushMouse(evMouseMove, to.x, to.y);
  PushMouse(evMouseUp, to.x, to.y, 0);
}

void MemoryTerminal::PushResize(int width, int height) {
  TerminalEvent e;
  e.kind = TerminalEvent::Resize;
  e.newSize = {width, height};
  script_.push_back({e, {}});
}

bool MemoryTerminal::RequestSize(Point size) {
  if (!acceptsSizeRequests) return false;
  TerminalEvent e;
  e.kind = TerminalEvent::Resize;
  e.newSize = size;
  // Goes ahead of the steps already scripted; Size() keeps its old value until NextEvent delivers
  // the event.
  script_.push_front({e, {}});
  return true;
}

void MemoryTerminal::Then(std::function<void()> f) { script_.push_back({std::nullopt, std::move(f)}); }

std::string MemoryTerminal::Row(int y) const {
  std::string out;
  // Only the character is tested, so trailing spaces are cut even when their attribute differs.
  int last = size_.x;
  while (last > 0 && At(last - 1, y).ch == ' ') --last;
  for (int x = 0; x < last; ++x) AppendUtf8(out, Cp437ToUnicode(At(x, y).ch));
  return out;
}

std::string MemoryTerminal::Text() const {
  std::string out;
  for (int y = 0; y < size_.y; ++y) {
    out += Row(y);
    out.push_back('\n');
  }
  return out;
}

std::string MemoryTerminal::AttrText() const {
  std::map<std::uint8_t, char> letters;
  std::string legend;
  std::string out;
  for (int y = 0; y < size_.y; ++y) {
    for (int x = 0; x < size_.x; ++x) {
      const std::uint8_t a = At(x, y).attr;
      auto it = letters.find(a);
      if (it == letters.end()) {
        // The 27th attribute gets 'a'. From the 53rd on, lowercase letters repeat, so a letter
        // then no longer identifies one attribute.
        const char letter = static_cast<char>(letters.size() < 26 ? 'A' + letters.size() : 'a' + (letters.size() - 26) % 26);
        it = letters.emplace(a, letter).first;
        char buf[8];
        std::snprintf(buf, sizeof buf, "%c=%02X ", letter, a);
        legend += buf;
      }
      out.push_back(it->second);
    }
    out.push_back('\n');
  }
  if (!legend.empty()) legend.pop_back();
  return out + legend + "\n";
}

// Rows are searched one at a time, so text that wraps onto the next row is not found, nor are
// trailing blanks.
bool MemoryTerminal::Shows(std::string_view utf8) const {
  for (int y = 0; y < size_.y; ++y)
    if (Row(y).find(utf8) != std::string::npos) return true;
  return false;
}

}  // namespace tui
