// Appending the usage log line.
#include "records/usage_log.h"

#include "services/file_helpers.h"
#include "services/io_errors.h"
#include "platform/dos_result.h"
#include "platform/dos_path.h"
#include "platform/file_info.h"
#include "platform/lock_file.h"
#include "platform/safe_open.h"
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
  // Read-only between runs, except where the accounts of a group share the
  // directory: only the account that owns the log could clear the attribute,
  // so there it is cleared for good (by the owner, for a log made read-only
  // before) and the group appends.
  const TReadOnly readOnly =
      InGroupWritableDirectory(PosixPathOf(path)) ? TReadOnly::Clear : TReadOnly::Keep;
  int elapsed = 0;
  while (true) {
    const int rc = AppendLocked(path, line, true, readOnly);
    if (rc == 0) return 0;
    const int outcome = AskRetryCounted(rc, elapsed);
    if (outcome != kRetryCode) return outcome;
  }
}

}  // namespace mero
