// The usage log line and the student file line.
#include "records/record_lines.h"

#include "records/record_text.h"

namespace mero {

// Joins a run's figures into comma-separated lines; both line functions share RunFields, and
// FieldText keeps a comma in a name or version from adding a field.
std::string FieldText(std::string_view text) {
  std::string field(text);
  for (char& c : field) {
    // Unsigned, so that bytes from 128 up do not compare below 32 where char is signed.
    const auto b = static_cast<unsigned char>(c);
    if (c == ',' || b < 32 || b == 127) c = '_';
  }
  return field;
}

namespace {

std::string RunFields(const TRunRecord& run) {
  return FieldText(CapitalsOf(run.exerciseName)) + "," + FieldText(run.exerciseVersion) + "," + run.date + "," +
         DecimalText(run.minutes) + "," + DecimalText(run.right) + "," +
         DecimalText(run.answered);
}

}  // namespace

std::string UsageLogLine(const std::string& siteCode, const TRunRecord& run,
                         const std::string& extra) {
  return FieldText(siteCode) + "," + RunFields(run) + "," + FieldText(extra);
}

// The names skip FieldText, which would turn the commas between them into '_'.
std::string StudentFileLine(const TRunRecord& run, const std::string& studentNames) {
  return RunFields(run) + "," + studentNames;
}

}  // namespace mero
