// Shows a record file to the site that owns it: the header text, then every
// line decoded (mero --read-records FILE).
#pragma once

#include <ostream>
#include <string>

namespace mero {

// Prints the header and the decoded lines, one per line. Returns 0, or the
// DOS result of opening the file (a message is then printed to `errors`).
int PrintRecordFile(const std::string& path, std::ostream& out, std::ostream& errors);

}  // namespace mero
