// F1 help: the instructions page ":_PagingIBM" in a help window, or the
// message that the help file is missing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/system_labels.h"

namespace mero {

inline constexpr const char* kHelpLabel = kInstructionsLabel;
inline constexpr const char* kHelpMissing = "Help file ZADEVIZ.EDI not found";

using LabelWindowOpener = std::function<void(const std::string& label, std::uint8_t kind)>;

// cmHelp: when helpAvailable, open(":_PagingIBM", 9); otherwise InfoBox with
// "Help file ZADEVIZ.EDI not found".
void HelpCommand(bool helpAvailable, const LabelWindowOpener& open);

}  // namespace mero
