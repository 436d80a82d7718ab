// The Options dialog: the layout of the question windows (tile or cascade)
// and the Expose and Stick to Bottom switches of their placement.
#pragma once

#include "ui/window_placement.h"

namespace tui {
class Dialog;
}

namespace mero {

class TLessonApp;

// A new Options dialog at (20, 6, 60, 19) of the desktop (caller owns it).
tui::Dialog* NewOptionsDialog();
// The dialog's controls from options, and back.
void SetOptionsData(tui::Dialog& dialog, const TPlacementOptions& options);
void GetOptionsData(tui::Dialog& dialog, TPlacementOptions& options);
// Runs the dialog on the desktop over PlacementOptions(); unless it ends with
// Cancel, the choices are taken over and every question window is placed again.
void OptionsDialog(TLessonApp& app);

}  // namespace mero
