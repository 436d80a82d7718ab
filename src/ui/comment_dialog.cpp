// The Comment dialog and its text view.
#include "ui/comment_dialog.h"

#include <memory>

#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/message_box.h"
#include "tui/scroll_bar.h"
#include "ui/comment_file.h"
#include "ui/lesson_app.h"

namespace mero {

// Lets the student type a comment and files it. CommentDialog runs the dialog from
// NewCommentDialog until the text is appended or the dialog cancelled. Meanwhile TCommentText
// filters typed keys: character codes above 127 are swallowed, Enter inserts a carriage return,
// and the rest goes to TTextView.
TCommentText::TCommentText(const tui::Rect& bounds, tui::ScrollBar* vScroll)
    : TTextView(bounds, nullptr, vScroll, true, kCommentMaxLength) {}

std::string TCommentText::Comment() const {
  return Text() != nullptr ? std::string(Text()->Text()) : std::string();
}

void TCommentText::HandleEvent(tui::Event& e) {
  // A key counts as typing only when this view has the focus and its owner is past the pre-process
  // phase; other keys reach the base handler untouched.
  const bool typing = e.what == tui::evKeyDown && GetState(tui::sfFocused) && Owner() != nullptr &&
                      Owner()->CurrentPhase() != tui::Phase::PreProcess;
  if (typing && e.key.Char() > 127) {
    ClearEvent(e);  // only plain ASCII goes into a comment
    return;
  }
  if (typing && e.key.code == tui::kbEnter && Text() != nullptr) {
    const std::uint16_t before = Text()->Length();
    InsertText(cursorPos, "\r");
    layout.Format();
    LayoutForSize();
    // The cursor moves by what the text really grew, so it stays put if nothing was inserted. The
    // layout is rebuilt first because the position refers to the new text.
    SetCursorPos(cursorPos + (Text()->Length() - before), false);
    ClearEvent(e);
    return;
  }
  TTextView::HandleEvent(e);
}

tui::Dialog* NewCommentDialog(const std::string& pageName, TCommentText** textOut) {
  auto* d = new tui::Dialog(tui::Rect(10, 6, 60, 16), "Comment on " + pageName);
  d->flags |= tui::wfGrow;
  auto* bar = new tui::ScrollBar(tui::Rect(47, 2, 48, 6));
  d->Insert(bar);
  auto* text = new TCommentText(tui::Rect(2, 2, 47, 6), bar);
  text->Attach(new TTextBuffer());
  d->Insert(text);
  auto* save = new tui::Button(tui::Rect(2, 7, 17, 9), "Alt-~S~ave", tui::cmOK, tui::bfDefault);
  auto* cancel = new tui::Button(tui::Rect(33, 7, 48, 9), "Cancel", tui::cmCancel, tui::bfNormal);
  save->growMode = tui::gfGrowAll;
  cancel->growMode = tui::gfGrowAll;
  d->Insert(save);
  d->Insert(cancel);
  text->Select();
  if (textOut != nullptr) *textOut = text;
  return d;
}

void CommentDialog(TBaseApp& app, const std::string& pageName) {
  TCommentText* text = nullptr;
  // The dialog lives outside the loop, so a failed save runs the same object again with its text.
  // The text pointer is a view inside it and is valid only as long as d.
  std::unique_ptr<tui::Dialog> d(NewCommentDialog(pageName, &text));
  while (app.ExecDialog(d.get()) != tui::cmCancel) {
    if (AppendComment(pageName, text->Comment()) == 0) return;
    app.ReleaseRedraw();
    tui::MessageBox("Unable to save your comment.", tui::mfInformation | tui::mfOKButton);
    text->Select();
  }
}

}  // namespace mero
