// The busy indicator's state; the front end draws it on the bottom row.
#include "services/busy_indicator.h"

#include <optional>

#include "services/dialogs.h"
#include "platform/dos_clock.h"

namespace mero {
namespace {

const char* const kDefaultBusyText = "* Please Wait *";

struct BusyState {
  bool armed = false;
  bool shown = false;
  std::optional<std::string> message;
  std::int64_t armedAt = 0;
  int delaySeconds = 0;
  std::function<std::int64_t()> clock;
};

BusyState gBusy;

std::int64_t NowMs() { return gBusy.clock ? gBusy.clock() : MonotonicMilliseconds(); }

void Show() {
  if (gBusy.shown) return;
  if (!gBusy.message) gBusy.message = kDefaultBusyText;
  gBusy.shown = true;
  if (TDialogs* d = RegisteredDialogs()) d->ShowBusy(*gBusy.message);
}

}  // namespace

void InitBusyIndicator() { gBusy = BusyState{}; }

void ArmBusy(int delaySeconds) {
  if (gBusy.armed) return;
  gBusy.armed = true;
  gBusy.armedAt = NowMs();
  gBusy.delaySeconds = delaySeconds;
}

void BusyTick() {
  if (!gBusy.armed || gBusy.shown) return;
  if (NowMs() - gBusy.armedAt > std::int64_t{gBusy.delaySeconds} * 1000) Show();
}

void ShowBusyNow() {
  if (gBusy.armed) return;
  gBusy.armed = true;
  Show();
}

void ShowBusyMessage(const std::string& text) {
  HideBusy();
  gBusy.message = "* " + text + " *";
  Show();
}

// Disarms even when nothing is shown, so the idle handler's HideBusy + ArmBusy
// measures the delay from the latest wait for input.
void HideBusy() {
  if (gBusy.shown) {
    gBusy.shown = false;
    if (TDialogs* d = RegisteredDialogs()) d->HideBusy();
  }
  gBusy.message.reset();
  gBusy.armed = false;
}

bool BusyArmed() { return gBusy.armed; }
bool BusyShown() { return gBusy.shown; }
std::string BusyText() { return gBusy.message.value_or(kDefaultBusyText); }

void SetBusyClock(std::function<std::int64_t()> nowMs) { gBusy.clock = std::move(nowMs); }

}  // namespace mero
