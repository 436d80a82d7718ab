// The calculator window: display, keypad buttons and the keys they stand for.
#include "tui/calculator.h"

#include "tui/button.h"
#include "tui/command_set.h"
#include "tui/clipboard.h"

namespace tui {

namespace {

// A keypad button: pressed, it tells its calculator which key it is.
class CalcButton : public Button {
 public:
  // All keypad buttons share cmCalcButton. With bfBroadcast set, Press broadcasts it with the
  // button itself as infoPtr, and the display reads key from there.
  CalcButton(const Rect& bounds, std::string caption, char calcKey)
      : Button(bounds, std::move(caption), cmCalcButton, bfNormal | bfBroadcast), key(calcKey) {
    // Clicking keeps the keyboard focus on the display.
    options &= static_cast<std::uint16_t>(~(ofSelectable | ofFirstClick));
  }
  const char key;
};

struct Key {
  const char* caption;
  char key;
};

// Row by row; the last row is one wide = button.
constexpr Key kKeypad[5][4] = {
    {{"C", ckClear}, {"CE", ckClearEntry}, {"\x1B", ckBackspace}, {"\xF1", ckChangeSign}},
    {{"7", '7'}, {"8", '8'}, {"9", '9'}, {"/", ckDivide}},
    {{"4", '4'}, {"5", '5'}, {"6", '6'}, {"*", ckMultiply}},
    {{"1", '1'}, {"2", '2'}, {"3", '3'}, {"-", ckSubtract}},
    {{"0", '0'}, {".", ckPoint}, {"%", ckPercent}, {"+", ckAdd}},
};

// Keys sit on a grid of 6 by 2 cells starting at (3, 4): "5", in row 2 and column 1, lands at x 9,
// y 8.
constexpr int kLeft = 3;
constexpr int kTop = 4;
constexpr int kKeyWidth = 6;
constexpr int kKeyHeight = 2;

}  // namespace

CalcDisplay::CalcDisplay(const Rect& bounds) : View(bounds) {
  options |= ofSelectable;
  // Without this bit in the mask the display would not receive the keypad's broadcasts.
  eventMask |= evBroadcast;
}

void CalcDisplay::Draw() {
  const std::uint8_t color = GetColor(1);
  DrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  const std::string& shown = calc.Display();
  // Right-aligned with one blank after it: "12.5" in 23 columns starts at 23 - 1 - 4 = 18. Text
  // too long for the line starts at 0.
  b.MoveStr(std::max(0, size.x - 1 - static_cast<int>(shown.size())), shown, color);
  WriteLine(0, 0, size.x, 1, b);
}

// Special keys are matched by code first, then the rest by character. The result 0 lets
// HandleEvent pass the key on uncleared.
char CalcDisplay::KeyOf(const KeyInfo& key) {
  switch (key.code) {
    case kbEnter: return ckEquals;
    case kbBack: return ckBackspace;
    case kbDel: return ckClearEntry;
    default: break;
  }
  const unsigned char c = key.Char();
  if (c >= '0' && c <= '9') return static_cast<char>(c);
  switch (c) {
    case '.': case ',': return ckPoint;
    case '+': return ckAdd;
    case '-': return ckSubtract;
    case '*': case 'x': case 'X': return ckMultiply;
    case '/': return ckDivide;
    case '%': return ckPercent;
    case '=': return ckEquals;
    case 'c': case 'C': return ckClear;
    case '_': case 'n': case 'N': return ckChangeSign;
    default: return 0;
  }
}

void CalcDisplay::Press(char key) {
  calc.Press(key);
  DrawView();
}

bool CalcDisplay::CopyValue() {
  std::string* clipboard = EditorClipboard();
  if (clipboard == nullptr || calc.Failed()) return false;
  *clipboard = calc.Display();
  return true;
}

bool CalcDisplay::PasteValue() {
  const std::string* clipboard = EditorClipboard();
  if (clipboard == nullptr) return false;
  // Without a CR, find returns npos and substr takes the whole text; "12\r34" yields "12".
  const std::string firstLine = clipboard->substr(0, clipboard->find('\r'));
  // When the calculator refuses the text, there is no redraw and the caller gets false.
  if (!calc.Enter(firstLine)) return false;
  DrawView();
  return true;
}

void CalcDisplay::HandleEvent(Event& e) {
  View::HandleEvent(e);
  switch (e.what) {
    case evKeyDown:
      // The clipboard keys are tested before KeyOf. They are cleared even if the copy or paste did
      // nothing, so the key goes no further.
      if (e.key.code == kbCtrlIns) {
        CopyValue();
      } else if (e.key.code == kbShiftIns) {
        PasteValue();
      } else if (const char k = KeyOf(e.key)) {
        Press(k);
      } else {
        return;
      }
      ClearEvent(e);
      return;
    case evCommand:
      if (!GetState(sfFocused)) return;
      if (e.message.command == cmCopy) CopyValue();
      else if (e.message.command == cmPaste) PasteValue();
      else return;
      ClearEvent(e);
      return;
    case evBroadcast:
      if (e.message.command != cmCalcButton || e.message.infoPtr == nullptr) return;
      // The cast is unchecked, so cmCalcButton must be sent with a CalcButton as infoPtr, or with
      // null, which is ignored above.
      Press(static_cast<CalcButton*>(e.message.infoPtr)->key);
      ClearEvent(e);
      return;
    default:
      return;
  }
}

void CalcDisplay::SetState(std::uint16_t mask, bool enable) {
  // Taken before the base class changes the bits, so that the comparison below acts only on a real
  // change. Losing sfSelected while active disables both commands once; a later loss of sfActive
  // changes nothing more.
  const bool had = GetState(sfActive) && GetState(sfSelected);
  View::SetState(mask, enable);
  // Edit > Copy and Paste work on the calculator while it is the active
  // window (an open menu leaves them so).
  const bool has = GetState(sfActive) && GetState(sfSelected);
  if (has != had) has ? EnableCommands({cmCopy, cmPaste}) : DisableCommands({cmCopy, cmPaste});
}

Calculator::Calculator() : Dialog(Rect(0, 0, 30, 17), "Calculator") {
  options |= ofCentered;
  // One column short of the four keys' width, so the display ends where the last key's face ends
  // and its shadow column begins.
  display = new CalcDisplay(Rect(kLeft, 2, kLeft + 4 * kKeyWidth - 1, 3));
  Insert(display);
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 4; ++col) {
      const Key& k = kKeypad[row][col];
      const int x = kLeft + col * kKeyWidth;
      const int y = kTop + row * kKeyHeight;
      Insert(new CalcButton(Rect(x, y, x + kKeyWidth, y + kKeyHeight), k.caption, k.key));
    }
  }
  const int y = kTop + 5 * kKeyHeight;
  // Spans all four columns on rows 14 and 15, which leaves row 16, the last of the window's 17,
  // free.
  Insert(new CalcButton(Rect(kLeft, y, kLeft + 4 * kKeyWidth, y + kKeyHeight), "=", ckEquals));
  display->Select();
}

}  // namespace tui
