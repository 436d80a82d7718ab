// The desktop's print feature: Print Setup (Alt-F7) edits the run's print
// settings, Print (Shift-F7) prints the page of the active text window after
// the page-count confirmation.
#include "ui/desktop_features.h"

#include "format/print_confirm.h"
#include "format/print_settings.h"
#include "tui/command_set.h"
#include "ui/lesson_app.h"
#include "ui/menus.h"
#include "ui/print_confirm_dialog.h"
#include "ui/print_setup_dialog.h"
#include "ui/print_window.h"
#include "ui/question_window.h"

namespace mero {

void InstallPrintFeature(TLessonApp& app) {
  static TDesktopPrintConfirm confirm;
  RegisterPrintConfirm(&confirm);
  SetWindowPrintingInstalled(true);
  tui::EnableCommand(cmPrintSetup);
  if (ActiveTextWindow(app) != nullptr) tui::EnableCommand(cmPrint);
  app.hooks.features.push_back([&app](tui::Event& e) {
    switch (e.message.command) {
      case cmPrintSetup:
        app.ReleaseRedraw();
        PrintSetup(app, PrintSettings());
        return true;
      case cmPrint:
        if (TTextWindow* window = ActiveTextWindow(app)) PrintWindow(*window);
        return true;
      default:
        return false;
    }
  });
}

}  // namespace mero
