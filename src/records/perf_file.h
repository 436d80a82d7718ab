// The performance file (.PET, and the baseline .PTB): reading its lines into
// the run's record and composing the text that is written back.
#pragma once

#include <string>

#include "records/line_source.h"
#include "records/perf_record.h"

namespace mero {

inline constexpr const char* kPerfHeader = "MERO Performance info";
inline constexpr const char* kPerfEncryptedHeader = "MERO Performance info (encrypted)";

// Reads what follows line 1: name and version replace the record's, the run
// count is added, the date replaces it, and each label's entries are added
// to its totals. A file that ends early gives what was read up to there; the
// counts in it never make the reader go on past the end.
void ReadPerfBody(TLineSource& in, TPerfRecord& record);

// The whole file as written: line 1, the record's fields and, for every
// label in order, the merged list of this run's entries and the totals.
std::string FormatPerfFile(const TPerfRecord& record);

}  // namespace mero
