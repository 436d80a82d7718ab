// Whole-file locks, waited for under the counted retry rules.
#include "records/file_lock.h"

#include <fcntl.h>

#include <cerrno>

#include "services/io_errors.h"
#include "platform/dos_result.h"

namespace mero {

namespace {

int TryLock(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
  if (errno == EAGAIN || errno == EACCES || errno == EINTR) return kDosFileBusy;
  // A lock the file system cannot give (an I/O error, no locks left) is no
  // disk to put back: a failure at once, never a retry prompt.
  return kDosAccessDenied;
}

template <class Attempt>
int WithRetries(Attempt attempt) {
  int elapsed = 0;
  while (true) {
    const int rc = attempt();
    if (rc == 0) return 0;
    const int outcome = AskRetryCounted(rc, elapsed);
    if (outcome != kRetryCode) return outcome;
  }
}

}  // namespace

int LockOpenFile(int fd) {
  return WithRetries([&] { return TryLock(fd); });
}

void UnlockOpenFile(int fd) {
  struct flock lock {};
  lock.l_type = F_UNLCK;
  lock.l_whence = SEEK_SET;
  ::fcntl(fd, F_OFD_SETLK, &lock);
}

}  // namespace mero
