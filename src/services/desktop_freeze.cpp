// The desktop freeze counter: redraw is locked while it is above 0.
#include "services/desktop_freeze.h"

#include "services/dialogs.h"

namespace mero {
namespace {
int gFreezeCount = 0;
}  // namespace

void InitDesktopFreeze() { gFreezeCount = 0; }

void FreezeDesktop() {
  ++gFreezeCount;
  if (gFreezeCount != 1) return;
  if (TDialogs* d = RegisteredDialogs()) d->LockRedraw();
}

void ReleaseDesktop() {
  if (gFreezeCount <= 0) return;
  gFreezeCount = 0;
  if (TDialogs* d = RegisteredDialogs()) d->UnlockRedraw();
}

int FreezeCount() { return gFreezeCount; }

}  // namespace mero
