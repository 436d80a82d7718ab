// Appending the usage log line.
#include "records/usage_log.h"

#include "services/file_helpers.h"
#include "services/io_errors.h"
#include "platform/dos_result.h"
#include "platform/file_info.h"
#include "platform/lock_file.h"
#include "records/record_switches.h"

namespace mero {

int WriteUsageLog(const std::string& siteCode, const TRunRecord& run,
                  const std::string& dataDirectory, const std::string& extra) {
  if (!UsageLogSwitch()) return 0;
  const std::string path = dataDirectory + "MERO91.DAT";
  if (PathExists(path)) {
    const int probe = CanCreateBeside(path);
    if (probe != 0) return probe;
  }
  const std::string line = UsageLogLine(siteCode, run, extra) + "\r\n";
  int elapsed = 0;
  while (true) {
    // Another workstation may have made the log read-only again between our
    // clearing the attribute and our opening it, and a third may already have
    // cleared it again when we look: a refusal is retried as a busy file
    // whenever the log exists and its attribute is one we may clear.
    const int cleared = SetPathReadOnly(path, false);
    int rc = AppendLocked(path, line, true);
    const bool ours = cleared == kDosOk || cleared == kDosFileNotFound;
    if (rc == kDosAccessDenied && ours && PathExists(path)) rc = kDosFileBusy;
    if (rc == 0) break;
    const int outcome = AskRetryCounted(rc, elapsed);
    if (outcome == kRetryCode) continue;
    if (PathExists(path)) SetPathReadOnly(path, true);
    return outcome;
  }
  SetPathReadOnly(path, true);
  return 0;
}

}  // namespace mero
