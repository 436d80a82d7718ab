// The one-line records of a run: the usage log line and the student file line.
#pragma once

#include <string>
#include <string_view>

namespace mero {

struct TRunRecord {
  std::string exerciseName;
  std::string exerciseVersion;
  std::string date;  // MM/DD/YY
  long minutes = 0;
  int right = 0;
  int answered = 0;
};

// A text as one field of a line of comma-separated fields: each comma and
// control character (a line end among them) becomes '_', so the line keeps
// its fields for whoever reads it.
std::string FieldText(std::string_view text);

// Site, exercise (capitals), version, date, minutes, right, answered, extra:
// the usage log line without its line end; the texts as fields (FieldText).
std::string UsageLogLine(const std::string& siteCode, const TRunRecord& run,
                         const std::string& extra);

// Exercise (capitals), version, date, minutes, right, answered (the texts as
// fields), the student names as stored.
std::string StudentFileLine(const TRunRecord& run, const std::string& studentNames);

}  // namespace mero
