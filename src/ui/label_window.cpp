// Hypertext and help windows: one label's text in a question window over the
// whole desktop, replacing a window that already shows the same label.
#include "ui/label_window.h"

#include "engine/bridge.h"
#include "exercise/page_composer.h"
#include "exercise/text_page.h"
#include "tui/desktop.h"
#include "ui/lesson_app.h"
#include "ui/menus.h"
#include "ui/question_window.h"

namespace mero {

void OpenLabelWindow(TLessonApp& app, const std::string& label, std::uint8_t kind) {
  tui::Desktop* desktop = app.GetDesktop();
  if (desktop == nullptr) return;
  std::string key = label;
  tui::View* old = tui::Message(desktop, tui::evBroadcast, cmFindLabelWindow, &key);
  // Freed once the current event is over: the old window's own text view may
  // be the one that asked for this label.
  if (old != nullptr && old->Owner() == desktop) tui::View::Destroy(old);
  std::string title;
  if (HasBridge() && Bridge().PendingPage() != nullptr) title = PageTitle(*Bridge().PendingPage());
  auto* w = new TQuestionWindow(desktop->GetExtent(), title, kind);
  w->flags |= tui::wfClose;
  w->Hide();
  desktop->Insert(w);
  if (HasBridge()) Bridge().AddText(label);
  app.ShowCurrentWindow();
}

}  // namespace mero
