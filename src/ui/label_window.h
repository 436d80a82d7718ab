// Windows that show one label's text beside the question: hypertext targets
// (kind 8) and help or option-key pages (kind 9). Opening the same label again
// replaces its window.
#pragma once

#include <cstdint>
#include <string>

namespace tui {
class Group;
}

namespace mero {

// Removes and frees a hypertext or help window already showing label, then
// composes label into the bridge's pending page, creates a question window of
// the kind over the whole desktop and shows it in front with a Go Back button.
// No wait follows.
void OpenLabelWindow(tui::Group& desktop, const std::string& label, std::uint8_t kind);

}  // namespace mero
