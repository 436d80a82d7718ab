// The lock on a whole open record file while a line is appended, waited for
// as for a busy file (the lock files themselves: AcquireLockFile of
// services/file_helpers.h).
#pragma once

namespace mero {

// An open-file-description write lock on the whole open file, retried as a
// busy file; 0 when held.
int LockOpenFile(int fd);
void UnlockOpenFile(int fd);

}  // namespace mero
