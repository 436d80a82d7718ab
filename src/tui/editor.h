// Editors: a plain multi-line text editor view (typing, deleting, cursor keys,
// a selection extended with Shift, cut, copy, paste, one level of undo, find
// and replace) over a text of CP437 bytes with CR line breaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/clipboard.h"
#include "tui/scroller.h"

namespace tui {

// The editors' file and search commands.
enum : Command { cmSave = 80, cmSaveAs = 81, cmFind = 82, cmReplace = 83, cmSearchAgain = 84 };

// The largest text an editor holds; beyond it typing and pasting are refused
// through the out-of-memory dialog.
inline constexpr std::size_t kMaxEditorText = 65000;

// The questions and messages an editor needs, asked through one function the
// application installs (kinds below). info carries the file name (and receives
// the chosen name for edSaveAs). Without a function every kind gives cmCancel.
// The find and replace kinds edit EditorSearchSettings() (editor_search.h);
// edReplacePrompt answers cmYes, cmNo or cmCancel for the text found at
// EditorSearchSettings().cursor; edReplacedCount tells how many replacements
// were made (info holds the number).
enum EditorDialogKind : int {
  edOutOfMemory = 0, edReadError = 1, edWriteError = 2, edCreateError = 3, edSaveModify = 4,
  edSaveUntitled = 5, edSaveAs = 6, edFind = 7, edSearchFailed = 8, edReplace = 9, edReplacePrompt = 10,
  edReplacedCount = 11,
};
using EditorDialogFunction = std::function<Command(int kind, std::string& info)>;
void SetEditorDialog(EditorDialogFunction f);
Command EditorDialog(int kind, std::string& info);

class Editor : public Scroller {
 public:
  Editor(const Rect& bounds, ScrollBar* hScroll, ScrollBar* vScroll);

  // The text (CR line breaks). The clipboard's editor shows the clipboard
  // itself (UseClipboard), so what was copied anywhere is what it shows.
  const std::string& Text() const { return *text_; }
  void SetText(std::string text);
  void UseClipboard();
  bool IsClipboard() const { return text_ == EditorClipboard() && text_ != &own_; }

  // Inserting replaces the selection; false (and the out-of-memory dialog)
  // when the text would grow past kMaxEditorText. With select the inserted
  // text is selected afterwards.
  bool InsertText(std::string_view s, bool select = false);
  void DeleteSelection();
  bool ClipCopy();
  void ClipCut();
  void ClipPaste();
  void Undo();
  void SetSelect(std::size_t from, std::size_t to, bool cursorAtStart);
  // Find (Ctrl-Q F), Replace (Ctrl-Q A) and Search again (Ctrl-L) through the
  // editor dialog and EditorSearchSettings(): the text found is selected;
  // a search runs forward from the cursor.
  void Find();
  void Replace();
  void SearchAgain();

  // Cursor as offset, and as column and row (tabs shown up to the next multiple of 8).
  std::size_t CursorPtr() const { return curPtr_; }
  std::size_t SelStart() const { return selStart_; }
  std::size_t SelEnd() const { return selEnd_; }
  Point CursorLocation() const;
  bool HasSelection() const { return selStart_ < selEnd_; }

  void Draw() override;
  void HandleEvent(Event& e) override;
  void SetState(std::uint16_t mask, bool enable) override;
  void ChangeBounds(const Rect& bounds) override;
  std::string_view GetPalette() const override { return "\x06\x07"; }
  // Enables the clipboard commands that apply while the editor has the focus.
  virtual void UpdateCommands();

  bool modified = false;
  bool canUndo = true;
  bool overwrite = false;

 protected:
  std::size_t LineStart(std::size_t pos) const;
  std::size_t LineEnd(std::size_t pos) const;
  std::size_t PosAt(std::size_t lineStart, int column) const;
  int ColumnOf(std::size_t pos) const;
  int LineOf(std::size_t pos) const;
  std::size_t StartOfLine(int line) const;
  std::size_t NextWord(std::size_t pos) const;
  std::size_t PrevWord(std::size_t pos) const;
  // Moves the cursor; with extend the selection grows from its anchor.
  void MoveTo(std::size_t pos, bool extend);
  void TrackCursor();
  void Changed();
  void SaveUndo();
  bool KeyCommand(Event& e);
  void MouseSelect(Event& e);
  void Clamp();
  void ReplaceRange(std::size_t from, std::size_t to, std::string_view s);
  void DoSearchReplace();

  std::string own_;
  std::string* text_ = &own_;
  std::vector<std::size_t> lines_;  // start of every line
  std::size_t curPtr_ = 0, selStart_ = 0, selEnd_ = 0, anchor_ = 0;
  int goalColumn_ = -1;  // the column Up and Down keep
  bool ctrlQ_ = false;   // Ctrl-Q was pressed: the next key completes the command
  std::string undoText_;
  std::size_t undoPtr_ = 0;
  bool undoSaved_ = false;
  std::string seen_;  // the clipboard's text as last laid out, to notice outside changes
};

}  // namespace tui
