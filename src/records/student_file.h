// The student file STUDENT.DAT: a record file with one scrambled line per
// registered run.
#pragma once

#include <string>

#include "records/record_lines.h"

namespace mero {

inline constexpr const char* kStudentFileHeader =
    "MERO Student File (The remaining data in this file is not user readable)";
inline constexpr int kStudentFileKind = 91;

// Appends the run's line to data directory + "STUDENT.DAT" when the student
// file switch is on. Returns 0, or the result of opening, locking, writing
// or closing the file (the caller shows :_Student); a line that could not be
// written whole is taken back out.
int WriteStudentRecord(const TRunRecord& run, const std::string& dataDirectory,
                       const std::string& studentNames);

}  // namespace mero
