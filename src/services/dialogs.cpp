// The registered front end and the box helpers that go through it.
#include "services/dialogs.h"

#include "services/desktop_freeze.h"

namespace mero {
namespace {
TDialogs* gDialogs = nullptr;
}  // namespace

void RegisterDialogs(TDialogs* dialogs) {
  gDialogs = dialogs;
  // A freeze counted before this front end existed applies to it too.
  if (gDialogs != nullptr && FreezeCount() > 0) gDialogs->LockRedraw();
}
TDialogs* RegisteredDialogs() { return gDialogs; }

void InfoBox(const std::string& message) {
  if (gDialogs != nullptr) gDialogs->InfoBox(message);
  FreezeDesktop();
}

bool ConfirmBox(const std::string& message) {
  return gDialogs != nullptr && gDialogs->ConfirmBox(message);
}

int InputBox(const std::string& prompt, std::string& text) {
  text.clear();
  if (gDialogs == nullptr) return cmCancel;
  std::string typed;
  const int command = gDialogs->InputBox(prompt, typed);
  if (command != cmCancel) text = typed;
  FreezeDesktop();
  return command;
}

}  // namespace mero
