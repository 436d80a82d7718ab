// Code page 437 bytes as UTF-8, for console output on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace mero {

// ASCII passes through; bytes 20 and 21 are the pilcrow and section signs.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace mero
