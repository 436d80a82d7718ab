// The two status line definitions of the lesson desktop.
#include "ui/status_lines.h"

#include "tui/commands.h"
#include "tui/keys.h"
#include "tui/status_line.h"
#include "ui/menus.h"

namespace mero {

// Builds one status line from two definitions whose help context ranges meet without a gap, 0 to
// 4999 and 5000 to 0xFFFF, so a context selects one or the other. The grow mode keeps the line on
// the bottom row and stretches it with its owner's width.
tui::StatusLine* NewLessonStatusLine(const tui::Rect& bounds) {
  tui::StatusDef full;
  full.min = 0;
  full.max = kGoBackHelpContext - 1;
  full.items = {
      {"", tui::kbEsc, tui::cmClose},
      {"~F1~ Help", tui::kbF1, tui::cmHelp},
      {"~F7~ Exit Program", tui::kbF7, tui::cmQuit},
      {"~PgUp~ History", 0, cmHistory},
      {"", tui::kbF10, tui::cmMenu},
  };
  tui::StatusDef goBack;
  goBack.min = kGoBackHelpContext;
  goBack.max = 0xFFFF;
  goBack.items = {{"~Alt-G~o Back", tui::AltKey('G'), cmGoBack}};
  auto* line = new tui::StatusLine(bounds, {full, goBack});
  line->growMode = tui::gfGrowLoY | tui::gfGrowHiX | tui::gfGrowHiY;
  return line;
}

}  // namespace mero
