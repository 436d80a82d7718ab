// The plain text editor view: its text and lines, cursor movement, the
// selection, typing and deleting, the clipboard, undo and drawing.
#include "tui/editor.h"

#include <algorithm>

#include "tui/command_set.h"
#include "tui/editor_search.h"
#include "tui/scroll_bar.h"

namespace tui {

namespace {

// Edits one string of text through byte offsets for the cursor, the selection and its anchor.
// text_ points either at the editor's own string or at the shared clipboard, which can change
// behind the editor's back, so drawing and event handling start with Clamp. Edits save an undo
// copy, go through ReplaceRange, which has Changed rebuild the line table, and end in MoveTo,
// which puts the offsets back in range, scrolls and updates the commands. Questions and messages
// go through the one installed dialog function.
std::string* g_clipboard = nullptr;
EditorDialogFunction g_dialog;

constexpr int kTabSize = 8;

// The line break counts as a separator, so word moves cross lines; punctuation counts as part of a
// word.
bool IsWordChar(unsigned char c) { return c != ' ' && c != '\t' && c != '\r'; }

}  // namespace

void SetEditorClipboard(std::string* clipboard) { g_clipboard = clipboard; }
std::string* EditorClipboard() { return g_clipboard; }

void SetEditorDialog(EditorDialogFunction f) { g_dialog = std::move(f); }

Command EditorDialog(int kind, std::string& info) { return g_dialog ? g_dialog(kind, info) : static_cast<Command>(cmCancel); }

Editor::Editor(const Rect& bounds, ScrollBar* hScroll, ScrollBar* vScroll) : Scroller(bounds, hScroll, vScroll) {
  growMode = gfGrowHiX | gfGrowHiY;
  options |= ofSelectable | ofFirstClick;
  eventMask |= evMouseDown | evKeyDown | evCommand | evBroadcast;
  ShowCursor();
  Changed();
}

void Editor::SetText(std::string text) {
  if (text.size() > kMaxEditorText) text.resize(kMaxEditorText);
  *text_ = std::move(text);
  curPtr_ = selStart_ = selEnd_ = anchor_ = 0;
  // The saved copy belongs to the text just replaced, so it must not be brought back into this
  // one.
  undoSaved_ = false;
  modified = false;
  Changed();
  TrackCursor();
  DrawView();
}

void Editor::UseClipboard() {
  if (g_clipboard == nullptr) return;
  // The editor only points at the string and does not own it, so the clipboard has to outlive the
  // editor.
  text_ = g_clipboard;
  // Undo swaps the whole string, which here would overwrite the shared clipboard.
  canUndo = false;
  curPtr_ = selStart_ = selEnd_ = anchor_ = 0;
  Changed();
}

// ---- lines and columns ----

void Editor::Changed() {
  // The first entry is there even for empty text, so lines_ is never empty and StartOfLine has
  // something to clamp to. The text "ab", CR, "c" gives 0 and 3.
  lines_.assign(1, 0);
  int widest = 0;
  int column = 0;
  const std::string& t = *text_;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r') {
      widest = std::max(widest, column);
      column = 0;
      lines_.push_back(i + 1);
    } else {
      // A tab runs to the next multiple of 8: from column 3 to 8, from column 8 to 16. ColumnOf,
      // PosAt and Draw repeat this formula and must agree with it.
      column = t[i] == '\t' ? (column / kTabSize + 1) * kTabSize : column + 1;
    }
  }
  widest = std::max(widest, column);
  if (IsClipboard()) seen_ = t;
  // One column more than the widest line, so the cursor can stand after its last character.
  SetLimit(widest + 1, static_cast<int>(lines_.size()));
}

void Editor::Clamp() {
  // The clipboard's text may have been replaced by a copy elsewhere.
  if (!IsClipboard() || *text_ == seen_) return;
  // The old offsets may lie past the end of the new text.
  curPtr_ = selStart_ = selEnd_ = anchor_ = 0;
  Changed();
  TrackCursor();
}

int Editor::LineOf(std::size_t pos) const {
  const auto it = std::upper_bound(lines_.begin(), lines_.end(), pos);
  return static_cast<int>(it - lines_.begin()) - 1;
}

std::size_t Editor::StartOfLine(int line) const {
  line = std::clamp(line, 0, static_cast<int>(lines_.size()) - 1);
  return lines_[static_cast<std::size_t>(line)];
}

std::size_t Editor::LineStart(std::size_t pos) const { return StartOfLine(LineOf(pos)); }

std::size_t Editor::LineEnd(std::size_t pos) const {
  // The break itself belongs to the line it ends, so a pos on it returns unchanged.
  const std::size_t end = text_->find('\r', pos);
  return end == std::string::npos ? text_->size() : end;
}

int Editor::ColumnOf(std::size_t pos) const {
  int column = 0;
  for (std::size_t i = LineStart(pos); i < pos; ++i)
    column = (*text_)[i] == '\t' ? (column / kTabSize + 1) * kTabSize : column + 1;
  return column;
}

std::size_t Editor::PosAt(std::size_t lineStart, int column) const {
  const std::size_t end = LineEnd(lineStart);
  int c = 0;
  std::size_t i = lineStart;
  for (; i < end; ++i) {
    const int next = (*text_)[i] == '\t' ? (c / kTabSize + 1) * kTabSize : c + 1;
    // A column inside a tab gives the offset of the tab, and one past the end of the line gives
    // the line's end.
    if (next > column) break;
    c = next;
  }
  return i;
}

Point Editor::CursorLocation() const { return {ColumnOf(curPtr_), LineOf(curPtr_)}; }

std::size_t Editor::NextWord(std::size_t pos) const {
  // Passes the rest of the word, then the separators: from 0 in "ab  cd" it stops at 4, on the c.
  const std::string& t = *text_;
  while (pos < t.size() && IsWordChar(static_cast<unsigned char>(t[pos]))) ++pos;
  while (pos < t.size() && !IsWordChar(static_cast<unsigned char>(t[pos]))) ++pos;
  return pos;
}

std::size_t Editor::PrevWord(std::size_t pos) const {
  const std::string& t = *text_;
  while (pos > 0 && !IsWordChar(static_cast<unsigned char>(t[pos - 1]))) --pos;
  while (pos > 0 && IsWordChar(static_cast<unsigned char>(t[pos - 1]))) --pos;
  return pos;
}

// ---- cursor and selection ----

void Editor::MoveTo(std::size_t pos, bool extend) {
  // Callers rely on this limit, as kbRight does when it passes curPtr_ + 1 at the end of the text.
  pos = std::min(pos, text_->size());
  const bool hadSelection = HasSelection();
  if (!extend) anchor_ = pos;
  curPtr_ = pos;
  // The anchor stays put while extending, so the cursor may cross it: with the anchor at 5, moving
  // to 2 selects 2 up to 5.
  selStart_ = std::min(anchor_, pos);
  selEnd_ = std::max(anchor_, pos);
  TrackCursor();
  // Also redrawn when the selection has just gone, to take its highlight off the screen.
  if (hadSelection || HasSelection()) DrawView();
  UpdateCommands();
}

void Editor::SetSelect(std::size_t from, std::size_t to, bool cursorAtStart) {
  from = std::min(from, text_->size());
  to = std::clamp(to, from, text_->size());
  // The anchor goes to the end opposite the cursor, so that the extending MoveTo yields exactly
  // this range.
  anchor_ = cursorAtStart ? to : from;
  MoveTo(cursorAtStart ? from : to, true);
}

void Editor::TrackCursor() {
  const Point c = CursorLocation();
  // Scrolls no further than needed. In a view 80 wide at offset 0, a cursor at column 85 gives 6;
  // from offset 6, a cursor at column 3 gives 3.
  const int dx = std::max(c.x - size.x + 1, std::min(delta.x, c.x));
  const int dy = std::max(c.y - size.y + 1, std::min(delta.y, c.y));
  if (dx != delta.x || dy != delta.y) {
    ScrollTo(std::max(0, dx), std::max(0, dy));
    if (hScrollBar == nullptr) delta.x = std::max(0, dx);
    if (vScrollBar == nullptr) delta.y = std::max(0, dy);
    DrawView();
  }
  SetCursor(c.x - delta.x, c.y - delta.y);
}

// ---- editing ----

void Editor::SaveUndo() {
  // Has to run before the text changes. Each call overwrites the previous copy, which is why there
  // is one level of undo.
  if (!canUndo) return;
  undoText_ = *text_;
  undoPtr_ = curPtr_;
  undoSaved_ = true;
}

void Editor::ReplaceRange(std::size_t from, std::size_t to, std::string_view s) {
  // The cursor and selection offsets are left as they were and may now be past the end, so callers
  // follow with MoveTo or SetSelect.
  text_->replace(from, to - from, s);
  modified = true;
  Changed();
}

bool Editor::InsertText(std::string_view s, bool select) {
  // The selection is subtracted because it is about to be replaced: a full text with 10 bytes
  // selected still takes 10 new ones.
  if (text_->size() - (selEnd_ - selStart_) + s.size() > kMaxEditorText) {
    std::string none;
    EditorDialog(edOutOfMemory, none);
    return false;
  }
  SaveUndo();
  const std::size_t at = selStart_;
  ReplaceRange(selStart_, selEnd_, s);
  if (select) {
    SetSelect(at, at + s.size(), false);
  } else {
    MoveTo(at + s.size(), false);
  }
  DrawView();
  return true;
}

void Editor::DeleteSelection() {
  if (!HasSelection()) return;
  SaveUndo();
  const std::size_t at = selStart_;
  ReplaceRange(selStart_, selEnd_, {});
  MoveTo(at, false);
  DrawView();
}

bool Editor::ClipCopy() {
  // The false result also keeps ClipCut from deleting text that was not copied.
  if (!HasSelection() || g_clipboard == nullptr || IsClipboard()) return false;
  *g_clipboard = text_->substr(selStart_, selEnd_ - selStart_);
  UpdateCommands();
  return true;
}

void Editor::ClipCut() {
  if (ClipCopy()) DeleteSelection();
}

void Editor::ClipPaste() {
  if (g_clipboard == nullptr || IsClipboard() || g_clipboard->empty()) return;
  const std::string copy = *g_clipboard;
  InsertText(copy);
}

void Editor::Undo() {
  if (!undoSaved_ || !canUndo) return;
  // Swapping keeps the undone text, so a second Undo brings it back.
  std::swap(*text_, undoText_);
  std::swap(curPtr_, undoPtr_);
  modified = true;
  Changed();
  // The selection was made in the other text, so it is dropped.
  MoveTo(curPtr_, false);
  DrawView();
}

// ---- find and replace ----

void Editor::Find() {
  std::string none;
  if (IsClipboard() || EditorDialog(edFind, none) == cmCancel) return;
  // The choice stays in the shared settings, so SearchAgain repeats whichever of find and replace
  // came last.
  EditorSearchSettings().options &= static_cast<std::uint16_t>(~efDoReplace);
  DoSearchReplace();
}

void Editor::Replace() {
  std::string none;
  if (IsClipboard() || EditorDialog(edReplace, none) == cmCancel) return;
  EditorSearchSettings().options |= efDoReplace;
  DoSearchReplace();
}

void Editor::SearchAgain() {
  if (IsClipboard()) return;
  if (EditorSearchSettings().find.empty()) return Find();
  DoSearchReplace();
}

void Editor::DoSearchReplace() {
  EditorSearch& search = EditorSearchSettings();
  if (search.find.empty()) return;
  const bool replacing = (search.options & efDoReplace) != 0;
  const bool all = replacing && (search.options & efReplaceAll) != 0;
  int replaced = 0;
  bool found = false;
  bool undoSaved = false;
  while (true) {
    const std::size_t at = FindText(*text_, curPtr_, search.find, search.options);
    if (at == std::string::npos) {
      std::string none;
      // Running out of matches after at least one was found is the normal end of a replace-all and
      // gives no message.
      if (!found) EditorDialog(edSearchFailed, none);
      break;
    }
    found = true;
    // This leaves the cursor behind the match, so after a No the next search goes on from there.
    SetSelect(at, at + search.find.size(), false);
    if (!replacing) break;
    Command answer = cmYes;
    if (search.options & efPromptOnReplace) {
      DrawView();
      search.cursor = MakeGlobal({cursor.x, cursor.y});
      std::string none;
      answer = EditorDialog(edReplacePrompt, none);
    }
    if (answer == cmCancel) break;
    if (answer == cmYes) {
      if (text_->size() - search.find.size() + search.replace.size() > kMaxEditorText) {
        std::string none;
        EditorDialog(edOutOfMemory, none);
        break;
      }
      if (!undoSaved) SaveUndo();  // one undo takes back the whole replace
      undoSaved = true;
      ReplaceRange(at, at + search.find.size(), search.replace);
      // Continuing after the inserted text keeps the loop from matching its own output; replacing
      // "a" with "aa" would otherwise never end.
      MoveTo(at + search.replace.size(), false);
      ++replaced;
    }
    if (!all) break;
  }
  DrawView();
  if (all && replaced > 0) {
    std::string count = std::to_string(replaced);
    EditorDialog(edReplacedCount, count);
  }
}

// ---- commands ----

void Editor::UpdateCommands() {
  // The enabled commands are shared by all views, so an editor without the focus must leave them
  // alone.
  if (!GetState(sfActive) || !GetState(sfSelected)) return;
  const bool selection = HasSelection();
  const bool clip = IsClipboard();
  auto set = [](Command c, bool on) { on ? EnableCommand(c) : DisableCommand(c); };
  set(cmCut, selection && !clip);
  set(cmCopy, selection && !clip);
  set(cmClear, selection && !clip);
  set(cmPaste, !clip && g_clipboard != nullptr && !g_clipboard->empty());
  set(cmUndo, canUndo && undoSaved_);
  set(cmFind, !clip);
  set(cmReplace, !clip);
  set(cmSearchAgain, !clip);
}

void Editor::SetState(std::uint16_t mask, bool enable) {
  Scroller::SetState(mask, enable);
  if (!(mask & (sfActive | sfSelected))) return;
  if (GetState(sfActive) && GetState(sfSelected)) {
    UpdateCommands();
    return;
  }
  if (mask & (sfActive | sfSelected))
    DisableCommands({cmCut, cmCopy, cmPaste, cmClear, cmUndo, cmFind, cmReplace, cmSearchAgain});
}

void Editor::ChangeBounds(const Rect& bounds) {
  Scroller::ChangeBounds(bounds);
  // A smaller view may have left the cursor outside it.
  TrackCursor();
}

// Returns true when the key was used up, and HandleEvent then clears the event.
bool Editor::KeyCommand(Event& e) {
  const bool extend = (e.key.shift & kbShift) != 0;
  const KeyCode code = e.key.code;
  if (ctrlQ_) {
    // Ctrl-Q F finds, Ctrl-Q A replaces (the letter typed or with Ctrl).
    ctrlQ_ = false;
    unsigned char letter = UpCase(e.key.Char());
    // A letter typed with Ctrl arrives as 1 to 26: Ctrl-F is 6, and 6 + '@' is 'F'.
    if (letter >= 1 && letter <= 26) letter = static_cast<unsigned char>(letter + '@');
    if (letter == 'F') Find();
    else if (letter == 'A') Replace();
    return true;
  }
  if (code == CtrlKey('Q')) {
    ctrlQ_ = true;
    return true;
  }
  if (code == CtrlKey('L')) {
    SearchAgain();
    return true;
  }
  const Point at = CursorLocation();
  auto vertical = [&](int rows) {
    // Remembered from the first vertical move, so going from column 20 through a short line comes
    // back to column 20. Other keys that get this far reset it.
    if (goalColumn_ < 0) goalColumn_ = at.x;
    const int column = goalColumn_;
    MoveTo(PosAt(StartOfLine(at.y + rows), column), extend);
    goalColumn_ = column;
  };
  const bool keepsColumn = code == kbUp || code == kbDown || code == kbPgUp || code == kbPgDn;
  if (!keepsColumn) goalColumn_ = -1;
  switch (code) {
    case kbLeft: MoveTo(curPtr_ > 0 ? curPtr_ - 1 : 0, extend); return true;
    case kbRight: MoveTo(curPtr_ + 1, extend); return true;
    case kbCtrlLeft: MoveTo(PrevWord(curPtr_), extend); return true;
    case kbCtrlRight: MoveTo(NextWord(curPtr_), extend); return true;
    case kbHome: MoveTo(LineStart(curPtr_), extend); return true;
    case kbEnd: MoveTo(LineEnd(curPtr_), extend); return true;
    case kbUp: vertical(-1); return true;
    case kbDown: vertical(1); return true;
    // One row less than the view, so a line of the old page stays in sight.
    case kbPgUp: vertical(-std::max(1, size.y - 1)); return true;
    case kbPgDn: vertical(std::max(1, size.y - 1)); return true;
    case kbCtrlHome: MoveTo(StartOfLine(delta.y), extend); return true;
    case kbCtrlEnd: MoveTo(LineEnd(StartOfLine(delta.y + size.y - 1)), extend); return true;
    case kbCtrlPgUp: MoveTo(0, extend); return true;
    case kbCtrlPgDn: MoveTo(text_->size(), extend); return true;
    case kbShiftDel: ClipCut(); return true;
    case kbCtrlIns: ClipCopy(); return true;
    case kbShiftIns: ClipPaste(); return true;
    case kbCtrlDel: if (!IsClipboard()) DeleteSelection(); return true;
    case kbIns:
      overwrite = !overwrite;
      overwrite ? BlockCursor() : NormalCursor();
      return true;
    default: break;
  }
  if (IsClipboard()) return false;  // the clipboard is looked at, not typed into
  if (code == kbEnter) return InsertText("\r"), true;
  if (code == kbTab) return InsertText("\t"), true;
  if (code == kbBack || code == kbDel) {
    if (!HasSelection()) {
      if (code == kbBack && curPtr_ == 0) return true;
      if (code == kbDel && curPtr_ >= text_->size()) return true;
      // Makes a selection of the one character and lets DeleteSelection do the rest, undo
      // included: Backspace at 5 selects 4 up to 5.
      anchor_ = code == kbBack ? curPtr_ - 1 : curPtr_ + 1;
      selStart_ = std::min(anchor_, curPtr_);
      selEnd_ = std::max(anchor_, curPtr_);
    }
    DeleteSelection();
    return true;
  }
  const unsigned char ch = e.key.Char();
  // Control codes are left to other handlers; bytes from 0x80 up are CP437 characters and are
  // typed.
  if (ch < 0x20 || ch == 0x7F) return false;
  // Selecting the character under the cursor makes InsertText replace it. At the end of a line
  // nothing is selected, so the break survives.
  if (overwrite && !HasSelection() && curPtr_ < LineEnd(curPtr_)) selEnd_ = curPtr_ + 1;
  InsertText(std::string(1, static_cast<char>(ch)));
  return true;
}

void Editor::MouseSelect(Event& e) {
  auto offsetAt = [&](Point screen) {
    const Point local = MakeLocal(screen);
    const int line = std::max(0, local.y + delta.y);
    return PosAt(StartOfLine(line), std::max(0, local.x + delta.x));
  };
  MoveTo(offsetAt(e.mouse.where), (e.key.shift & kbShift) != 0);
  Event m;
  while (MouseEvent(m, evMouseMove | evMouseAuto)) {
    const Point local = MakeLocal(m.mouse.where);
    // With the pointer above or below the view, each event scrolls one line before the selection
    // is extended.
    if (local.y < 0 && delta.y > 0) ScrollTo(delta.x, delta.y - 1);
    if (local.y >= size.y) ScrollTo(delta.x, delta.y + 1);
    MoveTo(offsetAt(m.mouse.where), true);
  }
  ClearEvent(e);
}

void Editor::HandleEvent(Event& e) {
  Clamp();
  Scroller::HandleEvent(e);
  switch (e.what) {
    case evMouseDown:
      if (MouseInView(e.mouse.where)) MouseSelect(e);
      return;
    case evKeyDown:
      if (GetState(sfFocused) && KeyCommand(e)) ClearEvent(e);
      return;
    case evCommand:
      switch (e.message.command) {
        case cmCut: ClipCut(); break;
        case cmCopy: ClipCopy(); break;
        case cmPaste: ClipPaste(); break;
        case cmUndo: Undo(); break;
        case cmClear: if (!IsClipboard()) DeleteSelection(); break;
        case cmFind: Find(); break;
        case cmReplace: Replace(); break;
        case cmSearchAgain: SearchAgain(); break;
        // Leaves without clearing the event, so commands not meant for the editor travel on.
        default: return;
      }
      ClearEvent(e);
      return;
    default:
      return;
  }
}

// ---- drawing ----

void Editor::Draw() {
  Clamp();
  const std::uint8_t normal = GetColor(1);
  const std::uint8_t marked = GetColor(2);
  const std::string& t = *text_;
  for (int y = 0; y < size.y; ++y) {
    DrawBuffer b;
    b.MoveChar(0, ' ', normal, size.x);
    const int line = delta.y + y;
    if (line < static_cast<int>(lines_.size())) {
      const std::size_t start = lines_[static_cast<std::size_t>(line)];
      const std::size_t end = LineEnd(start);
      int column = 0;
      for (std::size_t i = start; i < end && column - delta.x < size.x; ++i) {
        const bool selected = i >= selStart_ && i < selEnd_;
        const int next = t[i] == '\t' ? (column / kTabSize + 1) * kTabSize : column + 1;
        const unsigned char shown = t[i] == '\t' ? ' ' : static_cast<unsigned char>(t[i]);
        for (int c = column; c < next; ++c) {
          const int x = c - delta.x;
          // Checked for each cell, because a tab can begin left of the view and end inside it.
          if (x >= 0 && x < size.x) b.MoveChar(x, shown, selected ? marked : normal, 1);
        }
        column = next;
      }
    }
    WriteLine(0, y, size.x, 1, b);
  }
  const Point c = CursorLocation();
  // Scrolling changes delta without moving the cursor in the text, so its place on screen is
  // worked out again.
  SetCursor(c.x - delta.x, c.y - delta.y);
}

}  // namespace tui
