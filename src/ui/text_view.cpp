// The text view: drawing a laid-out page, cursor and selection, the key table,
// the clipboard and the hypertext keys.
#include "ui/text_view.h"

#include <algorithm>

#include "exercise/hypertext.h"
#include "format/text_style.h"
#include "tui/application.h"
#include "tui/command_set.h"
#include "tui/scroll_bar.h"
#include "ui/lesson_app.h"
#include "ui/menus.h"

namespace mero {

namespace {

// Shows a laid-out text and turns keys, commands and mouse actions into moves of one text offset,
// cursorPos. HandleEvent maps keys to commands, DoCommand carries them out, and movement ends in
// SetCursorPos, which derives the row and column from the layout, updates the selection and
// scrolls the cursor into view. Text changes mark the layout stale, and it has to be formatted
// again before offsets and positions can be converted. Draw paints the layout's pieces and the
// selection over blank rows. The question text on top of this reports once that the end of its
// page was visible.
constexpr int kPaletteSelectedText = 75;

// Entries count from 1, so entry 75 is read at index 74 and needs a palette of at least 75 bytes.
// Without an application, or with a shorter palette, the default colour table answers instead.
std::uint8_t AppPaletteEntry(int entry) {
  tui::Application* app = tui::TheApp();
  if (app != nullptr && static_cast<int>(app->GetPalette().size()) >= entry)
    return static_cast<std::uint8_t>(app->GetPalette()[static_cast<std::size_t>(entry - 1)]);
  return DefaultColourTextPalette(entry);
}

struct TKeyCommand {
  tui::KeyCode key;
  tui::Command command;
};

constexpr TKeyCommand kKeyTable[] = {
    {tui::kbLeft, cmCharLeft},      {tui::kbRight, cmCharRight},    {tui::kbCtrlLeft, cmWordLeft},
    {tui::kbCtrlRight, cmWordRight}, {tui::kbHome, cmLineStart},     {tui::kbEnd, cmLineEnd},
    {tui::kbUp, cmLineUp},          {tui::kbDown, cmLineDown},      {tui::kbPgUp, cmPageUp},
    {tui::kbPgDn, cmPageDown},      {tui::kbCtrlPgUp, cmTextStart}, {tui::kbCtrlPgDn, cmTextFinish},
    {tui::kbIns, cmInsMode},        {tui::kbDel, cmDelChar},        {tui::kbShiftIns, tui::cmPaste},
    {tui::kbShiftDel, tui::cmCut},  {tui::kbCtrlIns, tui::cmCopy},  {tui::kbCtrlDel, tui::cmClear},
    {tui::kbCtrlF6, 121},
};

// Keys without a character are looked up in the table. Character 8 is the backspace. With Shift
// held, the digits of the numeric pad arrive as characters and are turned back into the movements
// on those keys, so they can extend a selection. A result of 0 means the key stays a key.
tui::Command CommandOfKey(const tui::KeyInfo& key, bool shift) {
  if (key.Char() == 0) {
    for (const TKeyCommand& k : kKeyTable)
      if (k.key == key.code) return k.command;
    return 0;
  }
  if (key.Char() == 8) return cmBackSpace;
  if (!shift) return 0;
  switch (key.Char()) {
    case '1': return cmLineEnd;
    case '2': return cmLineDown;
    case '4': return cmCharLeft;
    case '6': return cmCharRight;
    case '7': return cmLineStart;
    case '8': return cmLineUp;
    default: return 0;
  }
}

// The next "^H" (either case) from pos, or kNotFound.
std::uint32_t FindHypertextCode(const TTextBuffer& text, std::uint32_t from) {
  // Both spellings are searched from the same place and the smaller offset wins. Callers compare
  // the result with the text length to learn whether there was a hit.
  const std::uint32_t upper = text.Find(from, "^H");
  const std::uint32_t lower = text.Find(from, "^h");
  return std::min(upper, lower);
}

// Sends cmHypertext with the target to the application.
void SendHypertext(const std::string& target) {
  // The message carries a pointer to this local string, so a receiver has to use or copy it before
  // Message returns.
  std::string copy = target;
  if (tui::TheApp() != nullptr) tui::Message(tui::TheApp(), tui::evCommand, cmHypertext, &copy);
}

}  // namespace

// One string shared by all text views, created on the first call. The reference lets
// CopyToClipboard replace its contents.
std::string& ClipboardText() {
  static std::string clipboard;
  return clipboard;
}

TTextView::TTextView(const tui::Rect& bounds, tui::ScrollBar* hScroll, tui::ScrollBar* vScroll, bool edit,
                     int maxLen)
    : tui::Scroller(bounds, hScroll, vScroll), editable(edit), maxLength(static_cast<std::uint16_t>(maxLen)) {
  growMode = tui::gfGrowHiX | tui::gfGrowHiY;
  // ofPreProcess lets HandleEvent see PgUp and PgDn before the focused control does, even when
  // that is another view.
  options |= tui::ofSelectable | tui::ofFirstClick | tui::ofPreProcess;
  eventMask |= tui::evBroadcast;
  LayoutForSize();
  cursorPos = 0;
  cursorX = 1;
  cursorY = 0;
  SetCursor(1, 0);
  ShowCursor();
}

TTextView::~TTextView() = default;  // the layout disposes the attached text

// The layout and text_ must point to the same text, so they change together. Offsets and scroll
// position of the previous text mean nothing in the new one and are cleared before the layout and
// the cursor are worked out.
void TTextView::Attach(TTextBuffer* text) {
  layout.SetText(text);
  text_ = text;
  cursorPos = selStart = selEnd = selAnchor = 0;
  delta = {0, 0};
  if (hScrollBar) hScrollBar->SetValue(0);
  if (vScrollBar) vScrollBar->SetValue(0);
  LayoutForSize();
  SetCursorPos(0, false);
}

// The layout lets go of the text first, so that destroying the view later does not dispose what
// the caller now owns. The cursor and selection offsets stay as they were until the next Attach
// resets them.
TTextBuffer* TTextView::Detach() {
  TTextBuffer* text = text_;
  layout.SetText(nullptr);
  text_ = nullptr;
  LayoutForSize();
  return text;
}

void TTextView::LayoutForSize() {
  layout.SetSize(std::max(20, size.x - 2), std::max(3, size.y));
  layout.Format();
  const int lines = layout.LineCount();
  const int h = layout.PageHeight();
  int limitY = lines;
  // In page mode the limit is rounded up so that the last page can be scrolled to as a full page.
  // With 45 lines and a page height of 20, mode 2 has separate pages and gives 60. Otherwise pages
  // share one row, their tops are 0, 19 and 38, and the limit is 58.
  if (pageMode && lines > h) {
    if (layout.lMode == 2) {
      limitY = ((lines - 1) / h) * h + h;
    } else {
      limitY = ((lines - h - 1) / (h - 1) + 1) * (h - 1) + h;
    }
  }
  const int limitX = layout.Widest();
  // Draw can come through here too, so limits that have not changed are not set again.
  if (limit.x != limitX || limit.y != limitY) SetLimit(limitX, limitY);
  if (layout.lMode == 2 && vScrollBar != nullptr && vScrollBar->pgStep != size.y)
    vScrollBar->SetStep(std::max(1, size.y), 1);
}

int TTextView::Lines() {
  LayoutForSize();
  return layout.LineCount();
}

// The cursor is kept in page coordinates and the screen wants view coordinates, so the scroll
// offset is taken off.
void TTextView::PlaceCursor() { SetCursor(cursorX - delta.x, cursorY - delta.y); }

// The offset is limited to the text length and is what counts; row and column are derived from it.
// With extend the selection runs between the fixed selAnchor and the new offset in either
// direction: anchor 10 and offset 4 give 4 to 10.
void TTextView::SetCursorPos(std::uint32_t pos, bool extend) {
  if (text_ != nullptr) pos = std::min<std::uint32_t>(pos, text_->Length());
  else pos = 0;
  cursorPos = static_cast<std::uint16_t>(pos);
  if (!layout.LaidOut()) LayoutForSize();
  const TTextLayout::Position p = layout.PositionOf(pos);
  cursorX = p.column;
  cursorY = p.row;
  const bool hadSelection = selStart != selEnd;
  if (extend) {
    const std::uint16_t s = std::min<std::uint16_t>(cursorPos, selAnchor);
    const std::uint16_t e = std::max<std::uint16_t>(cursorPos, selAnchor);
    if (s != selStart || e != selEnd) DrawView();
    selStart = s;
    selEnd = e;
  } else {
    // A plain move empties the selection and plants the anchor here, where a later extending move
    // starts from. The redraw is needed only to remove an old highlight.
    selStart = selEnd = selAnchor = cursorPos;
    if (hadSelection) DrawView();
  }
  // Scrolls no further than needed to show the cursor. With a width of 80, no scroll and the
  // cursor in column 85, the result is max(6, 0) = 6, which puts it in the last column.
  const int dx = std::max(cursorX - size.x + 1, std::min(delta.x, cursorX));
  const int dy = std::max(cursorY - size.y + 1, std::min(delta.y, cursorY));
  if (dx != delta.x || dy != delta.y) ScrollTo(std::max(0, dx), std::max(0, dy));
  PlaceCursor();
  UpdateCommands();
}

// Only marks the layout stale; Draw finds it so and lays the page out again.
void TTextView::Invalidate() {
  layout.Invalidate();
  DrawView();
}

// Cuts the text to the room left when maxLength is set; 0 means no limit. With a maximum of 100
// and 95 used, 8 characters are cut to 5 and the application reports the shortage. The cursor does
// not move, so callers do that themselves.
void TTextView::InsertText(std::uint32_t pos, std::string_view text) {
  if (!editable || text_ == nullptr) return;
  std::string_view fits = text;
  if (maxLength > 0 && text_->Size() + text.size() > maxLength) {
    const std::size_t room = maxLength > text_->Size() ? maxLength - text_->Size() : 0;
    fits = text.substr(0, room);
    if (auto* app = dynamic_cast<TBaseApp*>(tui::TheApp())) app->OutOfMemory();
  }
  text_->Insert(fits, pos);
  Invalidate();
}

// An empty or reversed range does nothing, which lets the cut command call this without a
// selection. After a deletion the cursor stands at from and the selection is empty.
void TTextView::DeleteRange(std::uint32_t from, std::uint32_t to) {
  if (!editable || text_ == nullptr || to <= from) return;
  text_->Delete(from, to - from);
  layout.Invalidate();
  LayoutForSize();
  Invalidate();
  SetCursorPos(from, false);
}

void TTextView::UpdateCommands() {
  // Only the focused view of the active window speaks for cmCopy.
  if (!GetState(tui::sfActive) || !GetState(tui::sfSelected)) return;
  if (selStart < selEnd) tui::EnableCommand(tui::cmCopy);
  else tui::DisableCommand(tui::cmCopy);
}

// A new width can wrap the text differently, so the unchanged offset may fall on another row and
// column.
void TTextView::ChangeBounds(const tui::Rect& bounds) {
  tui::Scroller::ChangeBounds(bounds);
  LayoutForSize();
  const TTextLayout::Position p = layout.PositionOf(cursorPos);
  cursorX = p.column;
  cursorY = p.row;
  PlaceCursor();
}

// Calls the base view's version directly, past the scroller's, because the scroll bars are handled
// here by this view's own rule.
void TTextView::SetState(std::uint16_t mask, bool enable) {
  tui::View::SetState(mask, enable);
  // The scroll bars stay shown while the window is active, whichever control has the focus.
  if (mask & (tui::sfActive | tui::sfSelected)) {
    const bool show = GetState(tui::sfActive) || GetState(tui::sfSelected);
    if (hScrollBar) show ? hScrollBar->Show() : hScrollBar->Hide();
    if (vScrollBar) show ? vScrollBar->Show() : vScrollBar->Hide();
  }
  if ((mask & tui::sfSelected) && enable) ShowCursor();
  if (!(mask & (tui::sfActive | tui::sfSelected))) return;
  if (!enable && selStart < selEnd) tui::DisableCommand(tui::cmCopy);  // its selection leaves with it
  // Returns early unless the view is both active and selected, so cmCopy stays disabled after the
  // line above.
  UpdateCommands();
}

void TTextView::Draw() {
  UpdateCommands();
  if (!layout.LaidOut() || layout.Width() != std::max(20, size.x - 2)) LayoutForSize();
  const std::uint8_t normal = StyleAttribute(0);
  const std::uint8_t marked = AppPaletteEntry(kPaletteSelectedText);
  // The whole view is drawn, however wide the terminal: the text is laid out
  // for the view's width, so a narrower draw would cut lines off.
  const int rows = size.y;
  const int cols = std::min(size.x, tui::kMaxViewWidth);
  // Each row is composed completely in its own buffer before it is written, since several pieces
  // can share a row.
  std::vector<tui::DrawBuffer> buffers(static_cast<std::size_t>(std::max(0, rows)));
  for (tui::DrawBuffer& b : buffers) b.MoveChar(0, ' ', normal, cols);
  const int count = layout.PieceCount();
  for (int i = 1; i <= count; ++i) {
    const TLayoutPiece& piece = layout.Piece(i);
    const int row = piece.row - delta.y;
    if (row < 0 || row >= rows) continue;
    const TPieceText pt = layout.PieceText(i);
    int col = piece.column - delta.x;
    std::size_t skip = 0;
    // A piece that begins left of the view loses its hidden part. At column 4 with a scroll of 10
    // it would start at -6, so 6 characters are skipped and it is drawn from 0.
    if (col < 0) {
      skip = static_cast<std::size_t>(-col);
      col = 0;
    }
    if (skip >= pt.chars.size() || col >= cols) continue;
    const std::string shown = pt.chars.substr(skip, static_cast<std::size_t>(cols - col));
    tui::DrawBuffer& b = buffers[static_cast<std::size_t>(row)];
    b.MoveStr(col, shown, pt.attribute);
    if (piece.kind != pkText || selStart >= selEnd) continue;
    // The highlight covers the overlap of the selection and this piece, both as text offsets. With
    // the piece at offset 100, drawn from column 0 with 2 characters skipped, offset 104 is marked
    // in column 2, while offset 101 comes out at -1 and is passed over.
    const int from = std::max<int>(selStart, piece.start);
    const int to = std::min<int>(selEnd, piece.start + piece.length);
    for (int off = from; off < to; ++off) {
      const int x = col + (off - piece.start) - static_cast<int>(skip);
      if (x >= col && x < cols) b.PutAttribute(x, marked);
    }
  }
  for (int y = 0; y < rows; ++y) WriteLine(0, y, cols, 1, buffers[static_cast<std::size_t>(y)]);
  if (cols < size.x || rows < size.y) {
    // Beyond the drawn area the view shows blanks.
    tui::DrawBuffer blank;
    blank.MoveChar(0, ' ', normal, size.x);
    for (int y = 0; y < size.y; ++y) {
      if (y < rows) WriteLine(cols, y, size.x - cols, 1, blank);
      else WriteLine(0, y, size.x, 1, blank);
    }
  }
}

// True means the command belongs to this view, even if it changed nothing, for example a cut in a
// read-only text. HandleEvent then clears the event.
bool TTextView::DoCommand(tui::Command c, bool extend) {
  const TTextBuffer* t = text_;
  auto move = [&](std::uint32_t pos) { SetCursorPos(pos, extend); };
  auto rowMove = [&](int rows) {
    const int row = std::max(0, cursorY + rows);
    move(layout.OffsetAt(cursorX, row));
  };
  switch (c) {
    case tui::cmCut:
      if (editable) {
        CopyToClipboard();
        // The copy has to come first, as deleting empties the selection.
        DeleteRange(selStart, selEnd);
      }
      return true;
    case tui::cmCopy: CopyToClipboard(); return true;
    case tui::cmPaste:
      if (editable) {
        // Pasting replaces nothing: the text goes in before the selection. Without one, selStart
        // equals the cursor offset.
        InsertText(selStart, ClipboardText());
        Invalidate();
      }
      return true;
    case cmCharLeft: if (t) move(t->PrevPos(cursorPos)); return true;
    case cmCharRight: if (t) move(t->NextPos(cursorPos)); return true;
    case cmWordLeft: if (t) move(t->PrevWordStart(cursorPos)); return true;
    case cmWordRight: if (t) move(t->NextWordStart(cursorPos)); return true;
    case cmLineStart: move(layout.OffsetAt(1, cursorY)); return true;
    // The column lies far beyond the row's end, so the answer is the last position in the row.
    case cmLineEnd: move(layout.OffsetAt(0x7FFF, cursorY)); return true;
    case cmLineUp: rowMove(-1); return true;
    case cmLineDown: rowMove(1); return true;
    case cmPageUp:
    case cmPageDown: {
      // The view turns a page with the cursor, as the cursor alone would
      // seem not to move while it stays inside the window.
      const int page = c == cmPageUp ? -(size.y - 1) : size.y - 1;
      ScrollTo(delta.x, std::clamp(delta.y + page, 0, std::max(0, limit.y - size.y)));
      rowMove(page);
      return true;
    }
    case cmBackSpace: if (t) DeleteRange(t->PrevPos(cursorPos), cursorPos); return true;
    case cmDelChar: if (t) DeleteRange(cursorPos, t->NextPos(cursorPos)); return true;
    case cmDelWord: if (t) DeleteRange(cursorPos, t->NextWordStart(cursorPos)); return true;
    case cmTextStart:
    case cmTextFinish:
    case cmInsMode:
    case tui::cmClear:
    case 121:
      return true;
    default:
      return false;
  }
}

bool TTextView::NextHypertext() {
  if (text_ == nullptr) return false;
  // The next phrase marked with ^H, or the next phrase of the hypertext dictionary, whichever
  // comes first: every phrase a click opens is reached from the keyboard too.
  // A phrase that begins inside the selected one and reaches past it comes next.
  const bool selected = selStart < selEnd;
  // After an earlier Tab the cursor stands at the end of the selected phrase, so the search goes
  // on behind it.
  const std::uint32_t p = FindHypertextCode(*text_, cursorPos);
  const std::optional<THypertextSpan> word =
      selected ? NextHypertextPhrase(*text_, selStart + 1u, selEnd) : NextHypertextPhrase(*text_, cursorPos);
  // A marked phrase wins when both begin at the same offset. The length test rules out a failed
  // search.
  if (p < text_->Length() && (!word || p <= word->start)) {
    // The selection starts behind the opening code and takes in the closing one, so that the next
    // search does not mistake it for an opening. In "a ^Hword^H" the codes are at 2 and 8, and the
    // selection is 4 to 10. Without a closing code it reaches to the end of the text.
    SetCursorPos(p + 2, false);
    std::uint32_t q = FindHypertextCode(*text_, selStart);
    q = q >= text_->Length() ? text_->Length() : q + 2;
    SetCursorPos(q, true);
    return true;
  }
  if (word) {
    // The first call plants the anchor at the start of the phrase, the second extends from it to
    // the end.
    SetCursorPos(word->start, false);
    SetCursorPos(word->end, true);
    return true;
  }
  SetCursorPos(0, false);
  return false;
}

// Takes the phrase at the start of the selection, which is where NextHypertext leaves it, and
// sends it without its format codes.
void TTextView::FollowHypertext() {
  if (text_ == nullptr) return;
  SendHypertext(TTextBuffer::StripCodes(HypertextAt(*text_, selStart)));
}

void TTextView::HypertextAtMouse(tui::Point screen) {
  if (text_ == nullptr) return;
  const tui::Point local = MakeLocal(screen);
  // Adding the scroll offset turns view coordinates into page coordinates, the reverse of
  // PlaceCursor.
  const std::uint16_t offset = layout.OffsetAt(local.x + delta.x, local.y + delta.y);
  const std::string target = TTextBuffer::StripCodes(HypertextAt(*text_, offset));
  if (!target.empty()) SendHypertext(target);
}

// The first position becomes the anchor, and each further mouse event extends the selection to the
// pointer until the button is released.
void TTextView::DragSelection(tui::Event& e) {
  Select();
  auto offsetAt = [&](tui::Point screen) {
    const tui::Point local = MakeLocal(screen);
    return layout.OffsetAt(local.x + delta.x, local.y + delta.y);
  };
  SetCursorPos(offsetAt(e.mouse.where), false);
  tui::Event m;
  while (MouseEvent(m, tui::evMouseMove | tui::evMouseAuto)) {
    const tui::Point local = MakeLocal(m.mouse.where);
    // Outside the view each event scrolls one row. The automatic mouse events keep this going
    // while the pointer is held still. The offset is computed after the scroll, so it belongs to
    // the rows now shown.
    if (local.y < 0 && delta.y > 0) ScrollTo(delta.x, delta.y - 1);
    if (local.y >= size.y && !EndVisible()) ScrollTo(delta.x, delta.y + 1);
    SetCursorPos(offsetAt(m.mouse.where), true);
  }
  ClearEvent(e);
}

void TTextView::HandleEvent(tui::Event& e) {
  // Before the focused control gets its turn, only PgUp at the top and PgDn at the end are taken,
  // and the owner is told that the reader wants to go beyond the page. Other keys are left for the
  // later phase.
  if (e.what == tui::evKeyDown && Owner() != nullptr && Owner()->CurrentPhase() == tui::Phase::PreProcess) {
    if (e.key.code == tui::kbPgUp && delta.y == 0) {
      ClearEvent(e);
      tui::Message(Owner(), tui::evCommand, cmTextTop, this);
    } else if (e.key.code == tui::kbPgDn && EndVisible()) {
      ClearEvent(e);
      tui::Message(Owner(), tui::evCommand, cmTextEnd, this);
    }
    return;
  }
  // Read before the key is replaced by a command event below, as Shift decides whether a movement
  // extends the selection.
  const bool extend = (e.key.shift & tui::kbShift) != 0;
  const bool focused = GetState(tui::sfFocused);
  if (focused && e.what == tui::evKeyDown) {
    if (const tui::Command c = CommandOfKey(e.key, extend); c != 0) e = tui::Event::Cmd(c);
  }
  // The Edit menu's commands are the focused view's: an answer line below
  // the text takes them while it has the focus.
  const tui::Command command = e.what == tui::evCommand ? e.message.command : 0;
  const bool editCommand = command == tui::cmCut || command == tui::cmCopy || command == tui::cmPaste ||
                           command == tui::cmClear;
  // Only commands from cmCharLeft on can extend. Shift in Shift-Ins or Shift-Del is part of the
  // key itself and says nothing about selecting.
  if (e.what == tui::evCommand && (focused || !editCommand) &&
      DoCommand(e.message.command, extend && e.message.command >= cmCharLeft)) {
    ClearEvent(e);
    return;
  }
  if (focused && e.what == tui::evKeyDown) {
    if (editable && e.key.Char() >= 0x20 && e.key.code != tui::kbTab) {
      const std::string typed(1, static_cast<char>(e.key.Char()));
      InsertText(cursorPos, typed);
      // InsertText left the cursor in place, so the page is laid out again before the cursor steps
      // past the typed character.
      layout.Format();
      LayoutForSize();
      SetCursorPos(cursorPos + 1, false);
      ClearEvent(e);
      return;
    }
    if (!editable && e.key.code == tui::kbTab) {
      // After the last phrase the Tab stays uncleared, so it can still be used outside this view.
      if (NextHypertext()) ClearEvent(e);
      return;
    }
    if (!editable && e.key.code == tui::kbEnter) {
      ClearEvent(e);
      FollowHypertext();
      return;
    }
  }
  if (e.what == tui::evMouseDown) {
    // Tested before the left button, so a double click follows the phrase and does not start a
    // drag.
    if ((e.mouse.buttons & tui::mbRightButton) || e.mouse.doubleClick) {
      HypertextAtMouse(e.mouse.where);
      ClearEvent(e);
      return;
    }
    if (e.mouse.buttons & tui::mbLeftButton) {
      DragSelection(e);
      return;
    }
  }
  tui::Scroller::HandleEvent(e);
}

// Rebuilds each row as it looks on the page by joining its pieces in order, and cuts the first and
// last rows at the selection's columns, which count from 1.
std::string TTextView::SelectionLines() {
  if (selStart >= selEnd || text_ == nullptr) return "";
  LayoutForSize();
  TTextLayout::Position from = layout.PositionOf(selStart);
  TTextLayout::Position to = layout.PositionOf(selEnd);
  from.column = std::max(1, from.column);
  to.column = std::max(1, to.column);
  std::string out;
  std::string row;
  int current = -1;
  auto finish = [&]() {
    if (current < from.row || current > to.row) return;
    std::string shown = row;
    // The end is cut before the start, since both columns refer to the uncut row. For "hello
    // world" with columns 3 to 6, "hello" remains first and then "llo".
    if (current == to.row) shown = shown.substr(0, static_cast<std::size_t>(std::max(0, to.column - 1)));
    if (current == from.row) {
      const std::size_t start = static_cast<std::size_t>(from.column - 1);
      shown = start < shown.size() ? shown.substr(start) : std::string();
    }
    out += shown + '\r';
  };
  const int count = layout.PieceCount();
  for (int i = 1; i <= count; ++i) {
    const TLayoutPiece& piece = layout.Piece(i);
    if (piece.row != current) {
      if (current >= 0) finish();
      for (int r = current + 1; r < piece.row && current >= 0; ++r) {
        // Rows without pieces inside the selection are empty lines.
        const int saved = current;
        current = r;
        row.clear();
        finish();
        current = saved;
      }
      current = piece.row;
      row.clear();
    }
    const int at = piece.column - 1;
    // A piece starting left of the text already collected is dropped. A gap is filled with blanks:
    // with 3 characters collected and a piece at column 11, 7 blanks go in.
    if (at < static_cast<int>(row.size())) continue;
    row.append(static_cast<std::size_t>(at) - row.size(), ' ');
    row += layout.PieceText(i).chars;
  }
  // A row is written when the next one begins, so the last row has to be written here.
  if (current >= 0) finish();
  return out;
}

// Without a selection the clipboard keeps its earlier text.
void TTextView::CopyToClipboard() {
  if (selStart >= selEnd) return;
  ClipboardText() = SelectionLines();
}

void TQuestionText::CheckSeen() {
  if (seen || !EndVisible()) return;
  // Set before the broadcast, so a redraw caused by a receiver cannot send it a second time.
  seen = true;
  if (Owner() != nullptr) tui::Message(Owner(), tui::evBroadcast, cmTextSeen, this);
}

void TQuestionText::Draw() {
  TTextView::Draw();
  CheckSeen();
}

// A page can also reach its end by scrolling. The visibility tests keep a view that is scrolled
// while hidden from counting as seen.
void TQuestionText::ScrollDraw() {
  TTextView::ScrollDraw();
  if (GetState(tui::sfVisible) && Owner() != nullptr && Owner()->GetState(tui::sfVisible)) CheckSeen();
}

}  // namespace mero
