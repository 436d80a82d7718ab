// The Video mode toggle: the size request, the 8x8-font flag and the shadow width.
#include "ui/video_mode.h"

#include <string>

#include "tui/group.h"
#include "tui/message_box.h"
#include "tui/terminal.h"
#include "ui/lesson_app.h"

namespace mero {

namespace {

int g_mode = 0;
int g_normalRows = 0;  // the rows before the first switch to the small font

void SetShadowFor(int mode) { tui::Group::shadowSize.x = (mode & kSmallFontFlag) != 0 ? 1 : 2; }

// The rows the other mode asks the terminal for.
int OtherModeRows(int rows, bool smallFont, int normalRows) {
  if (smallFont) return normalRows;
  return rows < kTallRowsFrom ? kTallRows : kNormalRows;
}

}  // namespace

int VideoMode() { return g_mode; }

void ToggleVideoMode(TBaseApp& app) {
  const bool smallFont = (g_mode & kSmallFontFlag) != 0;
  const int rows = app.size.y;
  if (!smallFont) g_normalRows = rows;
  const int wanted = OtherModeRows(rows, smallFont, g_normalRows);
  if (!app.GetTerminal().RequestSize({app.size.x, wanted})) {
    app.ReleaseRedraw();
    tui::MessageBox("This terminal cannot be switched to " + std::to_string(wanted) + " rows; the desktop keeps its " +
                        std::to_string(rows) + ".",
                    tui::mfInformation | tui::mfOKButton);
    return;
  }
  // The terminal's resize lays the desktop out again when it arrives.
  g_mode ^= kSmallFontFlag;
  SetShadowFor(g_mode);
  app.Redraw();
}

void ResetVideoMode() {
  g_mode = 0;
  g_normalRows = 0;
  SetShadowFor(g_mode);
}

}  // namespace mero
