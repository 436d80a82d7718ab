// The one-line records of a run: the usage log line and the student file line.
#pragma once

#include <string>

namespace mero {

struct TRunRecord {
  std::string exerciseName;
  std::string exerciseVersion;
  std::string date;  // MM/DD/YY
  long minutes = 0;
  int right = 0;
  int answered = 0;
};

// Site, exercise (capitals), version, date, minutes, right, answered, extra:
// the usage log line without its line end.
std::string UsageLogLine(const std::string& siteCode, const TRunRecord& run,
                         const std::string& extra);

// Exercise (capitals), version, date, minutes, right, answered, the student
// names as stored.
std::string StudentFileLine(const TRunRecord& run, const std::string& studentNames);

}  // namespace mero
