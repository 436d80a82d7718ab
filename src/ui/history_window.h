// The history window: one hidden window over the whole desktop for the run,
// showing the shared history buffer; RecordQuestion and ShowHistory.
#pragma once

#include <cstdint>

#include "exercise/text_buffer.h"
#include "tui/commands.h"
#include "tui/geometry.h"
#include "ui/question_window.h"

namespace tui {
class Group;
}

namespace mero {

// Broadcasts of the history window (program commands).
inline constexpr tui::Command cmFindHistory = 145;
inline constexpr tui::Command cmHistoryChanged = 146;

// Kind 6, "History Window", with a close box that only hides it. Esc, Go
// Back and PgDn at the end of the history hide it again.
class THistoryWindow : public TTextWindow {
 public:
  // history is not owned (the application owns the buffer) and may be null.
  THistoryWindow(const tui::Rect& bounds, TTextBuffer* history);
  ~THistoryWindow() override;
  // Attaches the history; when exposed, lays it out and scrolls to its end.
  void Refresh();
  void HandleEvent(tui::Event& e) override;
  TTextBuffer* History() const { return history_; }

 private:
  TTextBuffer* history_;
};

// A new hidden history window over bounds; the caller inserts it.
THistoryWindow* NewHistoryWindow(const tui::Rect& bounds, TTextBuffer* history);

// Records the top question window: AppendQuestionEntry with its TimesShown,
// title and page, then broadcasts cmHistoryChanged to desktop. Nothing when
// history or top is null or top has no page.
void RecordQuestion(TTextBuffer* history, TQuestionWindow* top, tui::Group* desktop);

// cmHistory: finds the history window by broadcasting cmFindHistory, shows
// the busy indicator, attaches the history and shows it scrolled to its end
// with the cursor at the end of the text.
void ShowHistory(TTextBuffer* history, tui::Group* desktop);

}  // namespace mero
