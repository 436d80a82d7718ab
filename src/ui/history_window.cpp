// The history window and the two operations on it: recording a question and
// showing the history.
#include "ui/history_window.h"

#include <algorithm>

#include "services/busy_indicator.h"
#include "exercise/text_page.h"
#include "tui/application.h"
#include "tui/group.h"
#include "tui/scroll_bar.h"
#include "ui/history_buffer.h"
#include "ui/menus.h"
#include "ui/text_view.h"

namespace mero {

namespace {

// The layout has to come first because the limit depends on it. With 100 rows of text in a view of
// 20 it scrolls to row 80; with 12 rows the difference is negative and max keeps it at 0.
void ScrollToEnd(TTextView& view) {
  view.LayoutForSize();
  view.ScrollTo(0, std::max(0, view.limit.y - view.size.y));
}

// The command is queued rather than handled on the spot, so it travels the normal dispatch. A
// posted cmGoBack can then reach both this window and the application.
void SendToApp(tui::Command c) {
  if (tui::TheApp() != nullptr) tui::TheApp()->PutEvent(tui::Event::Cmd(c));
}

}  // namespace

THistoryWindow::THistoryWindow(const tui::Rect& bounds, TTextBuffer* history)
    : TTextWindow(bounds, "History Window", kHistoryWindow), history_(history) {
  flags |= tui::wfClose;
  const tui::Rect r = GetExtent();
  tui::ScrollBar* hBar = nullptr;
  tui::ScrollBar* vBar = nullptr;
  InsertScrollBars(r, hBar, vBar);
  tui::Rect inner = r;
  inner.Grow(-1, -1);
  auto* view = new TTextView(inner, hBar, vBar, false, 0);
  view->pageMode = false;
  view->layout.eMode = 1;  // ^E: a single rule between entries
  view->layout.lMode = 1;  // ^L: a double rule
  Insert(view);
  // This must be set before Refresh, which returns at once while text is null.
  text = view;
  Refresh();
}

THistoryWindow::~THistoryWindow() {
  // The buffer is the application's: give it back before the view goes.
  if (text != nullptr && text->Text() == history_) text->Detach();
}

void THistoryWindow::Refresh() {
  if (text == nullptr) return;
  if (text->Text() != history_) {
    text->Detach();
    text->Attach(history_);
  }
  text->Invalidate();
  // A window that is not exposed is only invalidated; ShowHistory does the layout and scrolling
  // when it brings the window up.
  if (Exposed()) ScrollToEnd(*text);
}

void THistoryWindow::HandleEvent(tui::Event& e) {
  if (e.what == tui::evKeyDown && e.key.code == tui::kbEsc) {
    SendToApp(cmGoBack);
    ClearEvent(e);
    return;
  }
  // Handled before the base class sees it, so the window is hidden and stays available for the
  // next ShowHistory. A close aimed at another window passes on.
  if (e.what == tui::evCommand && e.message.command == tui::cmClose &&
      (e.message.infoPtr == nullptr || e.message.infoPtr == this)) {
    Hide();
    ClearEvent(e);
    return;
  }
  TTextWindow::HandleEvent(e);
  if (!(e.what & (tui::evCommand | tui::evBroadcast))) return;
  switch (e.message.command) {
    case cmFindHistory:
      // Clearing the broadcast is the whole answer: ShowHistory takes the window from what Message
      // returns.
      ClearEvent(e);
      return;
    case cmGoBack:
      Hide();  // not cleared: the application goes back as well
      return;
    case cmHistoryChanged:
      Refresh();
      ClearEvent(e);
      return;
    case cmTextEnd:
      ClearEvent(e);
      SendToApp(cmGoBack);
      return;
    default:
      return;
  }
}

THistoryWindow* NewHistoryWindow(const tui::Rect& bounds, TTextBuffer* history) {
  auto* w = new THistoryWindow(bounds, history);
  w->Hide();
  return w;
}

void RecordQuestion(TTextBuffer* history, TQuestionWindow* top, tui::Group* desktop) {
  if (history == nullptr || top == nullptr || top->text == nullptr) return;
  const TTextBuffer* page = top->text->Text();
  if (page == nullptr) return;
  // The text is appended before the broadcast, so a window that refreshes in response already sees
  // the new entry.
  AppendQuestionEntry(*history, top->timesShown, top->Title(), page);
  if (desktop != nullptr) tui::Message(desktop, tui::evBroadcast, cmHistoryChanged);
}

void ShowHistory(TTextBuffer* history, tui::Group* desktop) {
  if (history == nullptr || desktop == nullptr) return;
  // The cast gives null when no history window answered, and then nothing is shown.
  auto* w = dynamic_cast<THistoryWindow*>(tui::Message(desktop, tui::evBroadcast, cmFindHistory));
  if (w == nullptr || w->text == nullptr) return;
  ShowBusyNow();
  w->Select();
  if (w->text->Text() != history) {
    w->text->Detach();
    w->text->Attach(history);
  }
  w->text->Invalidate();
  w->Show();
  // Scrolling follows Show and uses the layout made after the invalidation, so the end it finds
  // includes entries added while the window was hidden.
  ScrollToEnd(*w->text);
  w->text->SetCursorPos(history->Length(), false);
  w->MakeFirst();
  w->Select();
}

}  // namespace mero
