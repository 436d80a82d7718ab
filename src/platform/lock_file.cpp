// Lock files held with open-file-description locks, with the same-inode check
// that keeps two holders out when a released lock file is erased; and appends
// made while holding a lock on the appended file. Neither is ever opened
// through a link, and a missing one is created exclusively.
#include "platform/lock_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/directory_cache.h"
#include "platform/dos_path.h"
#include "platform/dos_result.h"
#include "platform/safe_open.h"

namespace mero {
namespace {

constexpr int kMaxReopen = 64;
void (*gOpenHook)() = nullptr;

// Exclusive lock on the whole file, without waiting. 0, 162 when held
// elsewhere; a lock the file system cannot give (an I/O error, no locks left)
// is no disk to put back: 5 at once, never a retry prompt.
int LockWhole(int fd) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 0;
  while (fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return kDosFileBusy;
    return kDosAccessDenied;
  }
  return kDosOk;
}

// A lock file left by a run of another account that this account may not
// open for writing: removed once no one holds it (a read lock is then had),
// so that the next attempt creates it afresh. 0 when removed, 2 when there
// is none (any more), 162 while it is held, 5 when it cannot be examined.
int RemoveUnwritableStaleLock(const std::string& path) {
  int fd = -1;
  const int opened = OpenUnlinked(path, O_RDONLY, fd);
  if (opened != kDosOk) return opened;
  struct flock fl {};
  fl.l_type = F_RDLCK;
  fl.l_whence = SEEK_SET;
  int result = kDosOk;
  while (fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    if (errno == EINTR) continue;
    result = errno == EAGAIN || errno == EACCES ? kDosFileBusy : DosResultOfErrno();
    break;
  }
  if (result == kDosOk && NamesOpenFile(fd, path) && unlink(path.c_str()) != 0) result = DosResultOfErrno();
  ::close(fd);
  return result;
}

// Whether this account may create files in the directory of path.
bool MayCreateBeside(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  return faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

void GiveGroupReadWrite(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP)) return;
  if (fchmod(fd, (st.st_mode & 07777) | S_IRGRP | S_IWGRP) != 0) {
    // Not this account's file: its owner's next run gives the bits.
  }
}

// Opens the file to append to. Unless the rule refuses it, a read-only
// attribute is cleared on an open descriptor first (cleared tells so).
int OpenForAppending(const std::string& path, bool create, TReadOnly rule, int& fd, bool& cleared) {
  cleared = false;
  bool created = false;
  const int flags = O_WRONLY | O_APPEND;
  int result = create ? OpenOrCreateUnlinked(path, flags, fd, created) : OpenUnlinked(path, flags, fd);
  if (result == kDosAccessDenied && rule != TReadOnly::Refuse) {
    int readFd = -1;
    if (OpenUnlinked(path, O_RDONLY, readFd) != kDosOk) return result;
    if (!IsReadOnlyOpen(readFd)) {
      // Writable now: another run cleared it meanwhile (try again), unless
      // this account may not write it anyway.
      if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) result = kDosFileBusy;
    } else if (SetReadOnlyOn(readFd, false) == kDosOk) {
      cleared = true;
      result = ReopenOpenFile(readFd, path, flags, fd);
      // Made read-only again by another run in between: tried again as busy.
      if (result == kDosAccessDenied) result = kDosFileBusy;
    }
    ::close(readFd);
    return result;
  }
  if (result != kDosOk) return result;
  if (!IsReadOnlyOpen(fd)) return kDosOk;
  // Opened all the same (by the superuser): the attribute still holds.
  if (rule != TReadOnly::Refuse && SetReadOnlyOn(fd, false) == kDosOk) {
    cleared = true;
    return kDosOk;
  }
  ::close(fd);
  fd = -1;
  return kDosAccessDenied;
}

}  // namespace

void SetLockFileOpenHook(void (*hook)()) { gOpenHook = hook; }

TLockFile::~TLockFile() { Release(); }

int TLockFile::Acquire(std::string_view dosName) {
  if (fd_ >= 0) return kDosOk;
  path_ = PosixPathOf(dosName);
  if (path_.empty()) return kDosPathNotFound;
  for (int attempt = 0; attempt < kMaxReopen; ++attempt) {
    int fd = -1;
    bool created = false;
    const int opened = OpenOrCreateUnlinked(path_, O_RDWR, fd, created);
    if (opened == kDosAccessDenied) {
      const int removed = RemoveUnwritableStaleLock(path_);
      if (removed == kDosOk) continue;
      if (removed == kDosFileNotFound) {
        // Gone since (its holder erased it): try again. Never there: the
        // directory refused the new lock file, which no wait mends.
        if (MayCreateBeside(path_)) continue;
        return opened;
      }
      return removed == kDosFileBusy ? kDosFileBusy : opened;
    }
    if (opened != kDosOk) return opened;
    if (created) ForgetDirectoryListings();
    if (gOpenHook != nullptr) gOpenHook();
    const int r = LockWhole(fd);
    if (r != kDosOk) {
      ::close(fd);
      return r;
    }
    if (NamesOpenFile(fd, path_)) {
      fd_ = fd;
      return kDosOk;
    }
    // The holder before us erased the file after we opened it: start again.
    ::close(fd);
  }
  return kDosFileBusy;
}

int TLockFile::Release() {
  if (fd_ < 0) return kDosOk;
  int result = kDosOk;
  if (unlink(path_.c_str()) != 0 && errno != ENOENT) result = DosResultOfErrno();
  ForgetDirectoryListings();
  if (::close(fd_) != 0 && result == kDosOk && errno != EINTR) result = DosResultOfErrno();
  fd_ = -1;
  return result;
}

int AppendLocked(std::string_view dosName, std::string_view bytes, bool createIfMissing,
                 TReadOnly readOnly) {
  const std::string path = PosixPathOf(dosName);
  if (path.empty()) return kDosFileNotFound;
  int fd = -1;
  bool cleared = false;
  int result = OpenForAppending(path, createIfMissing, readOnly, fd, cleared);
  if (result != kDosOk) return result;
  if (createIfMissing) ForgetDirectoryListings();
  // Where the group appends, the owner's run lets the group write it, whatever
  // the umask or an earlier run left.
  if (readOnly == TReadOnly::Clear) GiveGroupReadWrite(fd);
  result = LockWhole(fd);
  struct stat before {};
  if (result == kDosOk && fstat(fd, &before) != 0) result = DosResultOfErrno();
  std::size_t done = 0;
  while (result == kDosOk && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      result = n < 0 ? DosResultOfErrno(DosOp::Write) : kDosWriteError;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (result == kDosOk && fsync(fd) != 0) result = DosResultOfErrno(DosOp::Write);
  // Never leave part of a line behind: cut the file back to where it was.
  if (result != kDosOk && result != kDosFileBusy && done > 0) {
    if (ftruncate(fd, before.st_size) != 0) {
      // Nothing more can be done; the write error is reported.
    }
  }
  // Read-only between runs: set again on the descriptor, whoever cleared it.
  if (readOnly == TReadOnly::Keep && (result != kDosFileBusy || cleared)) SetReadOnlyOn(fd, true);
  ::close(fd);  // drops the lock
  return result;
}

}  // namespace mero
