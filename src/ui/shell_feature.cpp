// The desktop's shell feature: DOS Shell runs the user's shell while the
// terminal is handed over to it. The application refuses the command itself
// when the site forbids the shell.
#include "ui/desktop_features.h"

#include <iostream>

#include "tui/command_set.h"
#include "ui/lesson_app.h"
#include "ui/menus.h"
#include "ui/shell_run.h"

namespace mero {

void InstallShellFeature(TLessonApp& app) {
  tui::EnableCommand(cmDosShell);
  app.hooks.features.push_back([&app](tui::Event& e) {
    if (e.message.command != cmDosShell) return false;
    DosShell(app, std::cout);
    return true;
  });
}

}  // namespace mero
