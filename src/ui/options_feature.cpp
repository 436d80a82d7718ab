// The desktop's options feature: Options > Questions opens the Options
// dialog, which places the question windows again; Mouse sets the
// double-click speed and the buttons for the run; Colors edits the palette
// for the run; Video mode asks the terminal for the other number of rows.
#include "ui/desktop_features.h"

#include "tui/command_set.h"
#include "tui/mouse_dialog.h"
#include "ui/colour_dialog.h"
#include "ui/lesson_app.h"
#include "ui/menus.h"
#include "ui/options_dialog.h"
#include "ui/video_mode.h"

namespace mero {

namespace {

constexpr std::uint16_t kMouseDialogHelpContext = 38;

}  // namespace

void InstallOptionsFeature(TLessonApp& app) {
  tui::EnableCommands({cmQuestionOptions, cmMouse, cmColors, cmVideoMode});
  app.hooks.features.push_back([&app](tui::Event& e) {
    switch (e.message.command) {
      case cmQuestionOptions:
        OptionsDialog(app);
        return true;
      case cmMouse:
        app.ReleaseRedraw();
        tui::ExecMouseDialog(app, kMouseDialogHelpContext);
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
