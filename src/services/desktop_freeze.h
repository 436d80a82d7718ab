// The counted freeze of desktop redrawing: the first FreezeDesktop locks redraw,
// ReleaseDesktop clears the count and unlocks.
#pragma once

namespace mero {

void InitDesktopFreeze();  // counter 0 (the redraw lock is not touched)
void FreezeDesktop();
void ReleaseDesktop();
int FreezeCount();

}  // namespace mero
