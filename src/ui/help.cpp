// The F1 help command.
#include "ui/help.h"

#include "services/dialogs.h"

namespace mero {

void HelpCommand(bool helpAvailable, const LabelWindowOpener& open) {
  if (!helpAvailable) {
    InfoBox(kHelpMissing);
    return;
  }
  if (open) open(kHelpLabel, 9);
}

}  // namespace mero
