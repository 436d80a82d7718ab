// Waiting for locks as for a busy file: the lock files PERF.SEM and TASK.SEM,
// and the lock on a whole open record file while a line is appended.
#pragma once

#include <string>

#include "platform/lock_file.h"

namespace mero {

// Acquires the lock file, retrying while it is busy under the counted retry
// rules (about 10 seconds). 0 when held, otherwise the last result.
int AcquireLockFile(TLockFile& lock, const std::string& dosName);

// An open-file-description write lock on the whole open file, retried as a
// busy file; 0 when held.
int LockOpenFile(int fd);
void UnlockOpenFile(int fd);

}  // namespace mero
