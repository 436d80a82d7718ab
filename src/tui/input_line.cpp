// Editing, scrolling and drawing input lines.
#include "tui/input_line.h"

#include <algorithm>
#include <cstring>

#include "tui/clipboard.h"
#include "tui/command_set.h"

namespace tui {

// Edits one line of bytes in data_, kept within maxLen. The selection is the half-open range from
// selStart_ to selEnd_, anchor_ is its fixed end while it is being extended, and firstPos_ is the
// first byte drawn. HandleEvent turns commands, mouse actions and keys into changes of these
// fields, then calls Adjust to bring the cursor back into view. ClipCut, ClipPaste and
// DeleteSelection do not scroll or redraw, so their caller has to run Adjust and DrawView
// afterwards. GetData and SetData exchange the text as a length-prefixed record.
InputLine::InputLine(const Rect& bounds, int max) : View(bounds), maxLen(std::max(0, max)) {
  state |= sfCursorVis;
  options |= ofSelectable | ofFirstClick;
  SetCursor(1, 0);
}

void InputLine::Draw() {
  const std::uint8_t color = GetColor(1);
  DrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  // The first and last columns are kept for the scroll arrows, so text starts at column 1.
  const int width = size.x - 2;
  for (int i = 0; i < width && firstPos_ + i < static_cast<int>(data_.size()); ++i) {
    const int pos = firstPos_ + i;
    const bool selected = GetState(sfFocused) && pos >= selStart_ && pos < selEnd_;
    b.MoveChar(1 + i, ShownChar(static_cast<unsigned char>(data_[static_cast<std::size_t>(pos)])),
               selected ? GetColor(2) : color, 1);
  }
  if (ShowArrows()) {
    if (firstPos_ > 0) b.MoveChar(0, 0x11, GetColor(3), 1);
    // With size.x 12 the width is 10: 15 bytes show the right arrow at firstPos_ 0, but not at 6,
    // where 9 remain.
    if (static_cast<int>(data_.size()) - firstPos_ > width) b.MoveChar(size.x - 1, 0x10, GetColor(3), 1);
  }
  WriteLine(0, 0, size.x, size.y, b);
}

void InputLine::SetText(std::string_view s) {
  data_ = std::string(s.substr(0, static_cast<std::size_t>(maxLen)));
  SelectAll(true);
}

void InputLine::SelectAll(bool enable) {
  selStart_ = 0;
  selEnd_ = enable ? static_cast<int>(data_.size()) : 0;
  curPos_ = selEnd_;
  anchor_ = 0;
  // Adjust scrolls no further than it must, so starting from 0 makes the result independent of the
  // earlier scroll position.
  firstPos_ = 0;
  Adjust();
}

// Scrolls just enough to show the cursor. With a width of 10 and the cursor at the end of 15
// bytes, firstPos_ becomes 15 - 10 + 1 = 6 and the cursor lands in column 10.
void InputLine::Adjust() {
  const int width = std::max(1, size.x - 2);
  curPos_ = std::clamp(curPos_, 0, static_cast<int>(data_.size()));
  if (curPos_ < firstPos_) firstPos_ = curPos_;
  if (curPos_ - firstPos_ >= width) firstPos_ = curPos_ - width + 1;
  // After a deletion this pulls the text back to the right; the extra 1 leaves a cell for a cursor
  // standing behind the last byte.
  firstPos_ = std::max(0, std::min(firstPos_, static_cast<int>(data_.size()) - width + 1));
  SetCursor(curPos_ - firstPos_ + 1, 0);
}

void InputLine::DeleteSelection() {
  if (selStart_ >= selEnd_) return;
  data_.erase(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selEnd_ - selStart_));
  curPos_ = selStart_;
  selEnd_ = selStart_;
}

void InputLine::ClipCopy() {
  std::string* clipboard = EditorClipboard();
  // An empty selection returns early, so the previous clipboard contents survive.
  if (clipboard == nullptr || !CanCopy() || selStart_ >= selEnd_) return;
  *clipboard = data_.substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selEnd_ - selStart_));
}

void InputLine::ClipCut() {
  // ClipCopy makes the same test, but without it here a masked line would lose its selection with
  // nothing copied.
  if (!CanCopy()) return;
  ClipCopy();
  DeleteSelection();
}

void InputLine::ClipPaste() {
  const std::string* clipboard = EditorClipboard();
  if (clipboard == nullptr) return;
  // Deleting first lets the replaced bytes count as free room below.
  DeleteSelection();
  std::string line;
  for (char c : *clipboard) {
    if (c == '\r' || c == '\n') break;
    // The cast keeps bytes from 0x80 up, which are negative where char is signed; tabs and other
    // control bytes are dropped.
    if (static_cast<unsigned char>(c) >= 0x20) line += c;
  }
  // With maxLen 10 and 8 bytes stored, only the first 2 bytes of a longer clip go in.
  const std::size_t room = static_cast<std::size_t>(std::max(0, maxLen - static_cast<int>(data_.size())));
  line.resize(std::min(line.size(), room));
  data_.insert(static_cast<std::size_t>(curPos_), line);
  curPos_ += static_cast<int>(line.size());
  selStart_ = selEnd_ = curPos_;
}

void InputLine::HandleEvent(Event& e) {
  View::HandleEvent(e);
  if (!GetState(sfSelected)) return;
  if (e.what == evCommand && GetState(sfFocused)) {
    // Edit > Cut, Copy and Paste (the menu bar's Ctrl-Ins, Shift-Del, Shift-Ins).
    switch (e.message.command) {
      case cmCut: ClipCut(); break;
      case cmCopy: ClipCopy(); break;
      case cmPaste: ClipPaste(); break;
      // Other commands leave uncleared, so another view can still act on them.
      default: return;
    }
    Adjust();
    DrawView();
    ClearEvent(e);
    return;
  }
  if (e.what == evMouseDown) {
    // Column 0 maps to firstPos_ - 1, so dragging onto the left edge makes Adjust scroll by one;
    // evMouseAuto events keep that going while the mouse rests there.
    auto posAt = [&](Point screen) {
      return std::clamp(MakeLocal(screen).x - 1 + firstPos_, 0, static_cast<int>(data_.size()));
    };
    if (e.mouse.doubleClick) {
      SelectAll(true);
      ClearEvent(e);
      return;
    }
    anchor_ = curPos_ = posAt(e.mouse.where);
    selStart_ = selEnd_ = curPos_;
    Event m;
    while (MouseEvent(m, evMouseMove | evMouseAuto)) {
      curPos_ = posAt(m.mouse.where);
      selStart_ = std::min(anchor_, curPos_);
      selEnd_ = std::max(anchor_, curPos_);
      Adjust();
    }
    Adjust();
    ClearEvent(e);
    return;
  }
  if (e.what != evKeyDown) return;
  const int len = static_cast<int>(data_.size());
  const bool extend = (e.key.shift & kbShift) != 0;
  // Extending from an empty selection anchors it at the old cursor. From 5, Shift-Left twice
  // selects 4 to 5, then 3 to 5, and Shift-Right shrinks it to 4 to 5 again. An unshifted move
  // drops the selection.
  auto moveTo = [&](int pos) {
    pos = std::clamp(pos, 0, len);
    if (extend) {
      if (selStart_ == selEnd_) anchor_ = curPos_;
      curPos_ = pos;
      selStart_ = std::min(anchor_, pos);
      selEnd_ = std::max(anchor_, pos);
    } else {
      curPos_ = pos;
      selStart_ = selEnd_ = pos;
    }
  };
  switch (e.key.code) {
    case kbLeft: moveTo(curPos_ - 1); break;
    case kbRight: moveTo(curPos_ + 1); break;
    case kbHome: moveTo(0); break;
    case kbEnd: moveTo(len); break;
    case kbBack:
      if (selStart_ < selEnd_) {
        DeleteSelection();
      } else if (curPos_ > 0) {
        data_.erase(static_cast<std::size_t>(--curPos_), 1);
        selStart_ = selEnd_ = curPos_;
      }
      break;
    case kbDel:
      if (selStart_ < selEnd_) DeleteSelection();
      else if (curPos_ < len) data_.erase(static_cast<std::size_t>(curPos_), 1);
      selStart_ = selEnd_ = curPos_;
      break;
    case kbIns:
      // While sfCursorIns is set, typed characters overwrite instead of insert.
      SetState(sfCursorIns, !GetState(sfCursorIns));
      break;
    case kbCtrlIns: ClipCopy(); break;
    case kbShiftDel: ClipCut(); break;
    case kbShiftIns: ClipPaste(); break;
    default: {
      const unsigned char ch = e.key.Char();
      // Tested before the control character check, because Ctrl-Y carries character 25 and would
      // be turned away there.
      if (e.key.code == CtrlKey('Y')) {
        data_.clear();
        curPos_ = selStart_ = selEnd_ = 0;
        break;
      }
      // Returns without clearing the event, so keys that type nothing here stay available to
      // others.
      if (ch < 0x20) return;
      DeleteSelection();
      // Overwriting does not lengthen the text, so it works on a full line too; at the end of the
      // text it falls through to inserting.
      if (GetState(sfCursorIns) && curPos_ < static_cast<int>(data_.size())) {
        data_[static_cast<std::size_t>(curPos_++)] = static_cast<char>(ch);
      } else if (static_cast<int>(data_.size()) < maxLen) {
        data_.insert(static_cast<std::size_t>(curPos_++), 1, static_cast<char>(ch));
      }
      selStart_ = selEnd_ = curPos_;
      break;
    }
  }
  Adjust();
  DrawView();
  ClearEvent(e);
}

void InputLine::SetState(std::uint16_t mask, bool enable) {
  // Comparing the state before and after means the commands change only when the line gains or
  // loses the selected and active pair.
  const bool had = GetState(sfActive) && GetState(sfSelected);
  View::SetState(mask, enable);
  // Edit > Cut, Copy and Paste act on the selected line of the active
  // window (an open menu leaves them so); a masked line gives nothing out.
  const bool has = GetState(sfActive) && GetState(sfSelected);
  if (has && !had) {
    EnableCommand(cmPaste);
    CanCopy() ? EnableCommands({cmCut, cmCopy}) : DisableCommands({cmCut, cmCopy});
  } else if (had && !has) {
    DisableCommands({cmCut, cmCopy, cmPaste});
  }
  // Selected, or its window made active again with the line selected in it:
  // the whole text is marked, so typing replaces the last answer.
  if (enable && ((mask & sfSelected) || ((mask & sfActive) && GetState(sfSelected)))) SelectAll(true);
}

void InputLine::GetData(void* rec) {
  auto* p = static_cast<unsigned char*>(rec);
  // rec must have room for DataSize() bytes. With maxLen 5, "abc" is stored as 3, the three
  // letters and two zero bytes.
  std::memset(p, 0, DataSize());
  p[0] = static_cast<unsigned char>(std::min<std::size_t>(data_.size(), 255));
  std::memcpy(p + 1, data_.data(), std::min<std::size_t>(data_.size(), static_cast<std::size_t>(maxLen)));
}

void InputLine::SetData(const void* rec) {
  const auto* p = static_cast<const unsigned char*>(rec);
  // Limits a length byte larger than maxLen, so reading stays inside the record.
  const int n = std::min<int>(p[0], maxLen);
  SetText(std::string_view(reinterpret_cast<const char*>(p + 1), static_cast<std::size_t>(n)));
}

}  // namespace tui
