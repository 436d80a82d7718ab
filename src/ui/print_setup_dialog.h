// The Print Setup dialog: page breaks, format, destination and file name of
// the run's print settings.
#pragma once

#include "format/print_settings.h"

namespace tui {
class Application;
class Dialog;
}  // namespace tui

namespace mero {

// A new Print Setup dialog at (10, 6, 62, 19) of the desktop, its first
// control selected (caller owns it).
tui::Dialog* NewPrintSetupDialog();
// Sets the dialog's controls from settings, and reads them back.
void SetPrintSetupData(tui::Dialog& dialog, const TPrintSettings& settings);
void GetPrintSetupData(tui::Dialog& dialog, TPrintSettings& settings);
// Runs the dialog modally on the desktop over settings; unless it ends with
// Cancel the choices are stored there. True when they were stored.
bool PrintSetup(tui::Application& app, TPrintSettings& settings);

}  // namespace mero
