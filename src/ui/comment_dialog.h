// The Comment dialog: a small editable page for a comment on the current page,
// saved to the COMMENT file unless cancelled.
#pragma once

#include <string>

#include "ui/text_view.h"

namespace tui {
class Dialog;
}

namespace mero {

class TBaseApp;

inline constexpr int kCommentMaxLength = 1024;  // stored length: 1022 characters

// The comment's text view: Enter types a line break; only CR and the
// characters 32 to 127 can be typed.
class TCommentText : public TTextView {
 public:
  TCommentText(const tui::Rect& bounds, tui::ScrollBar* vScroll);
  void HandleEvent(tui::Event& e) override;
  std::string Comment() const;
};

// The dialog of 50 x 10 at (10, 6) titled "Comment on " + pageName; text
// receives its text view. The caller owns the dialog.
tui::Dialog* NewCommentDialog(const std::string& pageName, TCommentText** text = nullptr);

// Runs the dialog modally and appends the comment unless it is cancelled. When
// the COMMENT file cannot be written, "Unable to save your comment." is shown
// and the dialog comes back with the text, so the student may try again or
// cancel.
void CommentDialog(TBaseApp& app, const std::string& pageName);

}  // namespace mero
