// The desktop's page-count confirmation dialog.
#include "ui/print_confirm_dialog.h"

#include <memory>

#include "services/dialogs.h"
#include "tui/application.h"
#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/static_text.h"
#include "ui/lesson_app.h"

namespace mero {

// Asks whether the given number of pages should be printed, in a modal dialog when an application
// is running and through ConfirmBox otherwise. The dialog is built apart from the code that runs
// it, and the runner frees it afterwards.
tui::Dialog* NewConfirmPagesDialog(int pages) {
  auto* d = new tui::Dialog(tui::Rect(10, 6, 54, 12), "");
  d->Insert(new tui::StaticText(tui::Rect(3, 1, 30, 2), PagesMessage(pages)));
  auto* ok = new tui::Button(tui::Rect(5, 3, 15, 5), "~O~k", tui::cmOK, tui::bfDefault);
  d->Insert(ok);
  d->Insert(new tui::Button(tui::Rect(18, 3, 32, 5), "ESC-Cancel", tui::cmCancel, tui::bfNormal));
  // Ok starts with the focus, although Cancel was inserted after it.
  ok->Select();
  return d;
}

bool TDesktopPrintConfirm::ConfirmPages(int pages) {
  TLessonApp* app = TLessonApp::Instance();
  if (app == nullptr) return ConfirmBox(PagesMessage(pages));
  app->ReleaseRedraw();
  std::unique_ptr<tui::Dialog> d(NewConfirmPagesDialog(pages));
  return app->ExecDialog(d.get()) == tui::cmOK;
}

}  // namespace mero
