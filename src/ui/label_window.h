// Windows that show one label's text beside the question: hypertext targets
// (kind 8) and help or option-key pages (kind 9). Opening the same label again
// replaces its window.
#pragma once

#include <cstdint>
#include <string>

namespace mero {

class TLessonApp;

// Removes and frees a hypertext or help window already showing label, then
// creates a hidden question window of the kind over the whole desktop,
// composes label into the bridge's pending page and shows the window in
// front with a Go Back button (ShowCurrentWindow). No wait follows.
void OpenLabelWindow(TLessonApp& app, const std::string& label, std::uint8_t kind);

}  // namespace mero
