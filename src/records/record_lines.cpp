// The usage log line and the student file line.
#include "records/record_lines.h"

#include "records/record_text.h"

namespace mero {

namespace {

std::string RunFields(const TRunRecord& run) {
  return CapitalsOf(run.exerciseName) + "," + run.exerciseVersion + "," + run.date + "," +
         DecimalText(run.minutes) + "," + DecimalText(run.right) + "," +
         DecimalText(run.answered);
}

}  // namespace

std::string UsageLogLine(const std::string& siteCode, const TRunRecord& run,
                         const std::string& extra) {
  return siteCode + "," + RunFields(run) + "," + extra;
}

std::string StudentFileLine(const TRunRecord& run, const std::string& studentNames) {
  return RunFields(run) + "," + studentNames;
}

}  // namespace mero
