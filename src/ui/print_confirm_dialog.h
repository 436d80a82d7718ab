// The desktop's page-count confirmation before printing: "This will print
// N pages." with Ok and ESC-Cancel.
#pragma once

#include "format/print_confirm.h"

namespace tui {
class Dialog;
}

namespace mero {

// A new confirmation dialog at (10, 6, 54, 12) of the desktop (caller owns it).
tui::Dialog* NewConfirmPagesDialog(int pages);

// ConfirmPages on the running application's desktop; true for Ok. With no
// application it asks through ConfirmBox.
class TDesktopPrintConfirm : public TPrintConfirm {
 public:
  bool ConfirmPages(int pages) override;
};

}  // namespace mero
