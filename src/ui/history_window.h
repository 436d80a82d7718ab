// The history window: one hidden window over the whole desktop for the run,
// showing the shared history buffer; RecordQuestion and ShowHistory.
#pragma once

#include <cstdint>

#include "exercise/text_buffer.h"
#include "tui/commands.h"
#include "tui/geometry.h"

namespace tui {
class Group;
class Window;
}  // namespace tui

namespace mero {

class TQuestionWindow;  // ui/question_window.h

// Broadcasts of the history window (program commands).
inline constexpr tui::Command cmFindHistory = 145;
inline constexpr tui::Command cmHistoryChanged = 146;

// A new hidden history window (Kind 6, titled "History Window") over bounds,
// showing history (not owned: the application owns the buffer). The caller
// inserts it into the desktop.
tui::Window* NewHistoryWindow(const tui::Rect& bounds, TTextBuffer* history);

// Records the top question window: AppendQuestionEntry with its TimesShown,
// title and page, then broadcasts cmHistoryChanged to desktop. Nothing when
// history or top is null or top has no page.
void RecordQuestion(TTextBuffer* history, TQuestionWindow* top, tui::Group* desktop);

// cmHistory: finds the history window by broadcasting cmFindHistory, shows
// the busy indicator, attaches the history and shows it scrolled to its end
// with the cursor at the end of the text.
void ShowHistory(TTextBuffer* history, tui::Group* desktop);

}  // namespace mero
