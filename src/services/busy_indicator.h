// The busy indicator: armed with a delay when the program waits for input, shown
// on the bottom row by BusyTick once the delay has passed, or at once with a
// message ("* Please Wait *" by default).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mero {

void InitBusyIndicator();  // not armed, not shown, no message, real clock

void ArmBusy(int delaySeconds);            // if not armed: remember now and the delay
void BusyTick();                           // show once more than the delay has passed
void ShowBusyNow();                        // arm and show at once
void ShowBusyMessage(const std::string& text);  // show "* " + text + " *" at once
void HideBusy();                           // remove, forget the message, disarm

bool BusyArmed();
bool BusyShown();
std::string BusyText();  // the text shown (or that would be shown)

// Millisecond clock used for the delay; tests inject their own. Empty = real.
void SetBusyClock(std::function<std::int64_t()> nowMs);

}  // namespace mero
