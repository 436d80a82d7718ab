// Lock files held with open-file-description locks, with the same-inode check
// that keeps two holders out when a released lock file is erased; and appends
// made while holding a lock on the appended file.
#include "platform/lock_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/directory_cache.h"
#include "platform/dos_path.h"
#include "platform/dos_result.h"

namespace mero {
namespace {

constexpr int kMaxReopen = 64;
void (*gOpenHook)() = nullptr;

// Exclusive lock on the whole file, without waiting. 0, 162 when held elsewhere.
int LockWhole(int fd) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 0;
  while (fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return kDosFileBusy;
    return DosResultOfErrno();
  }
  return kDosOk;
}

bool SameFile(int fd, const std::string& path) {
  struct stat held, named;
  if (fstat(fd, &held) != 0) return false;
  if (stat(path.c_str(), &named) != 0) return false;
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

int OpenFd(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

void SetLockFileOpenHook(void (*hook)()) { gOpenHook = hook; }

TLockFile::~TLockFile() { Release(); }

int TLockFile::Acquire(std::string_view dosName) {
  if (fd_ >= 0) return kDosOk;
  path_ = PosixPathOf(dosName);
  if (path_.empty()) return kDosPathNotFound;
  for (int attempt = 0; attempt < kMaxReopen; ++attempt) {
    const int fd = OpenFd(path_, O_RDWR | O_CREAT);
    if (fd < 0) return DosResultOfErrno();
    ForgetDirectoryListings();
    if (gOpenHook != nullptr) gOpenHook();
    const int r = LockWhole(fd);
    if (r != kDosOk) {
      ::close(fd);
      return r;
    }
    if (SameFile(fd, path_)) {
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

int AppendLocked(std::string_view dosName, std::string_view bytes, bool createIfMissing) {
  const std::string path = PosixPathOf(dosName);
  if (path.empty()) return kDosFileNotFound;
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) {
    return kDosAccessDenied;
  }
  const int fd = OpenFd(path, O_WRONLY | O_APPEND | (createIfMissing ? O_CREAT : 0));
  if (fd < 0) return DosResultOfErrno();
  if (createIfMissing) ForgetDirectoryListings();
  int result = LockWhole(fd);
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
  ::close(fd);  // drops the lock
  return result;
}

}  // namespace mero
