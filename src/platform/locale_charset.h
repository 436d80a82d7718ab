// The charset of the user's locale: what the terminal, a pipe and the print
// command expect the program to write.
#pragma once

#include <string_view>

#include "platform/charset.h"

namespace mero {

// From the environment as the C library reads it: the first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty names the locale. A name that
// says UTF-8 (C.UTF-8, en_GB.utf8) gives Utf8; C, POSIX or no name gives
// Ascii; any other locale gives Utf8 when its code set is UTF-8, else Ascii
// (plain ASCII is safe in every other code set).
TCharset LocaleCharset();

// The same rule for one locale name (tests).
TCharset CharsetOfLocaleName(std::string_view name);

}  // namespace mero
