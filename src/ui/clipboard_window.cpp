// The clipboard's window.
#include "ui/clipboard_window.h"

#include "tui/desktop.h"
#include "tui/editor_file.h"
#include "ui/lesson_app.h"
#include "ui/status_lines.h"
#include "ui/text_view.h"

namespace mero {

// The clipboard window is inserted hidden and stays on the desktop. Opening points the editors at
// the shared text before the window's editor takes the clipboard role, and showing reveals,
// selects and redraws it.
tui::EditWindow* OpenClipboardWindow(TLessonApp& app) {
  tui::SetEditorClipboard(&ClipboardText());
  auto* window = new tui::EditWindow(app.GetDesktop()->GetExtent(), "", tui::wnNoNumber);
  window->editor->UseClipboard();
  window->UpdateTitle();
  window->helpCtx = kGoBackHelpContext;
  window->Hide();
  app.GetDesktop()->Insert(window);
  return window;
}

void ShowClipboardWindow(tui::EditWindow& window) {
  window.Show();
  window.Select();
  window.editor->DrawView();
}

}  // namespace mero
