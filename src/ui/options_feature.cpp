// The desktop's options feature: Options > Questions opens the Options
// dialog, which places the question windows again.
#include "ui/desktop_features.h"

#include "tui/command_set.h"
#include "ui/lesson_app.h"
#include "ui/menus.h"
#include "ui/options_dialog.h"

namespace mero {

void InstallOptionsFeature(TLessonApp& app) {
  tui::EnableCommand(cmQuestionOptions);
  app.hooks.features.push_back([&app](tui::Event& e) {
    switch (e.message.command) {
      case cmQuestionOptions:
        OptionsDialog(app);
        return true;
      default:
        return false;
    }
  });
}

}  // namespace mero
