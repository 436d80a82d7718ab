// The desktop's options feature: Options > Questions opens the Options
// dialog, which places the question windows again; Colors edits the palette
// for the run; Video mode toggles the screen mode's font flag.
#include "ui/desktop_features.h"

#include "tui/command_set.h"
#include "ui/colour_dialog.h"
#include "ui/lesson_app.h"
#include "ui/menus.h"
#include "ui/options_dialog.h"
#include "ui/video_mode.h"

namespace mero {

void InstallOptionsFeature(TLessonApp& app) {
  tui::EnableCommands({cmQuestionOptions, cmColors, cmVideoMode});
  app.hooks.features.push_back([&app](tui::Event& e) {
    switch (e.message.command) {
      case cmQuestionOptions:
        OptionsDialog(app);
        return true;
      case cmColors:
        ColoursDialog(app);
        return true;
      case cmVideoMode:
        ToggleVideoMode(app);
        return true;
      default:
        return false;
    }
  });
}

}  // namespace mero
