// TTextView: the scroller that shows a laid-out page of exercise text with the
// text colours, a cursor and a selection, the clipboard and hypertext keys;
// TQuestionText reports when the end of its page has been seen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "exercise/text_buffer.h"
#include "format/text_layout.h"
#include "tui/scroller.h"

namespace mero {

// Commands the view makes of keys (cursor movement and deletion).
enum : tui::Command {
  cmCharLeft = 500, cmCharRight = 501, cmWordLeft = 502, cmWordRight = 503,
  cmLineStart = 504, cmLineEnd = 505, cmLineUp = 506, cmLineDown = 507,
  cmPageUp = 508, cmPageDown = 509, cmTextStart = 510, cmTextFinish = 511,
  cmBackSpace = 513, cmDelChar = 514, cmDelWord = 515, cmInsMode = 519,
};

// The text the last copy put on the clipboard (plain lines ended by CR);
// paste into an editable view inserts it.
std::string& ClipboardText();

class TTextView : public tui::Scroller {
 public:
  TTextView(const tui::Rect& bounds, tui::ScrollBar* hScroll, tui::ScrollBar* vScroll,
            bool editable = false, int maxLength = 0);
  // Disposes the attached text; owners that share a text detach it first.
  ~TTextView() override;

  // Hands the text to the view, which owns it from now on (may be null); a
  // text attached before is not disposed (detach it first).
  void Attach(TTextBuffer* text);
  // Gives the text back to the caller; the view shows nothing afterwards.
  TTextBuffer* Detach();
  TTextBuffer* Text() const { return text_; }

  // Width max(20, Size.X - 2), page height max(3, Size.Y), lay out, limits.
  void LayoutForSize();
  int Lines();  // laid-out rows for the current size
  bool EndVisible() const { return delta.y + size.y >= limit.y; }
  void SetCursorPos(std::uint32_t pos, bool extend);
  void Invalidate();
  void InsertText(std::uint32_t pos, std::string_view text);
  void DeleteRange(std::uint32_t from, std::uint32_t to);
  void UpdateCommands();
  // The selected part as plain lines (one per laid-out row, each ended by CR).
  std::string SelectionLines();
  void CopyToClipboard();
  // Tab: select the next hypertext phrase, marked with ^H or in the
  // dictionary; false when there is none (the cursor went back to the start).
  bool NextHypertext();
  void FollowHypertext();

  void ChangeBounds(const tui::Rect& bounds) override;
  void Draw() override;
  void HandleEvent(tui::Event& e) override;
  void SetState(std::uint16_t mask, bool enable) override;

  bool editable;
  std::uint16_t maxLength;
  bool pageMode = true;
  TTextLayout layout;
  int cursorX = 1, cursorY = 0;
  std::uint16_t cursorPos = 0, selStart = 0, selEnd = 0, selAnchor = 0;

 protected:
  bool DoCommand(tui::Command c, bool extend);
  void HypertextAtMouse(tui::Point screen);
  void DragSelection(tui::Event& e);
  void PlaceCursor();

 private:
  TTextBuffer* text_ = nullptr;
};

class TQuestionText : public TTextView {
 public:
  using TTextView::TTextView;
  void Draw() override;
  void ScrollDraw() override;
  // Seen := true and the broadcast cmTextSeen to the owner, once, when the
  // end of the page is visible.
  void CheckSeen();
  bool seen = false;
};

}  // namespace mero
