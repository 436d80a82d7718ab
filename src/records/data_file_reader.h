// Opens a performance or task file for reading in whichever form it has:
// plain text, or a record file when line 1 is the encrypted header.
#pragma once

#include <memory>
#include <string>

#include "records/line_source.h"

namespace mero {

// The lines after line 1, or null when the file cannot be opened (or is a
// record file without a readable header). result: 0 when opened, 2 when the
// file does not exist, otherwise the code that kept it from being read (a
// link, which is never followed: kDosLinkRefused; a failed read). The lines'
// Error() tells whether the rest was read whole.
std::unique_ptr<TLineSource> OpenDataFileLines(const std::string& path, int& result);

}  // namespace mero
