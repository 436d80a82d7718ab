// The Video mode toggle: the 8x8-font flag and the shadow width.
#include "ui/video_mode.h"

#include "tui/application.h"
#include "tui/group.h"

namespace mero {

namespace {

int g_mode = 0;

void SetShadowFor(int mode) { tui::Group::shadowSize.x = (mode & kSmallFontFlag) != 0 ? 1 : 2; }

}  // namespace

int VideoMode() { return g_mode; }

void ToggleVideoMode(tui::Application& app) {
  g_mode ^= kSmallFontFlag;
  SetShadowFor(g_mode);
  app.Redraw();
}

void ResetVideoMode() {
  g_mode = 0;
  SetShadowFor(g_mode);
}

}  // namespace mero
