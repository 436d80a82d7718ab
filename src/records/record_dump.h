// Shows a record file to the site that owns it: the header text, then every
// line decoded (mero --read-records FILE).
#pragma once

#include <ostream>
#include <string>

#include "platform/charset.h"

namespace mero {

// Prints the header and the decoded lines, one per line, in charset. Returns
// 0, or the DOS result of opening the file, with a message on `errors` that
// says what went wrong: the file is missing or unreadable, is a directory, or
// is not a record file (empty, or without the record file header; a plain
// text file such as the usage log is named as one).
int PrintRecordFile(const std::string& path, std::ostream& out, std::ostream& errors,
                    TCharset charset = TCharset::Cp437);

}  // namespace mero
