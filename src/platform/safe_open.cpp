// Opening and creating files in shared directories without following links,
// exclusive creation, group-friendly modes, same-file checks, the read-only
// attribute on a descriptor and unguessable names.
#include "platform/safe_open.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/dos_result.h"

namespace mero {
namespace {

constexpr int kCreateRaces = 16;
std::function<std::string(std::size_t)> gRandomSource;

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The process's umask, read once: nothing in the program changes it, and
// reading it means setting it for a moment.
mode_t CurrentUmask() {
  static const mode_t mask = [] {
    const mode_t m = umask(0);
    umask(m);
    return m;
  }();
  return mask;
}

// open(2) retried on EINTR; errno is kept for the caller.
int OpenRetried(const std::string& path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// 0 when the open file is one regular file with one name.
int CheckSingleRegular(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return DosResultOfErrno();
  if (!S_ISREG(st.st_mode)) return kDosAccessDenied;
  if (st.st_nlink > 1) return kDosLinkRefused;
  return kDosOk;
}

// The errno of a failed exclusive creation, 0 on success.
int CreateExclusiveErrno(const std::string& path, int flags, mode_t mode, int& fd) {
  fd = OpenRetried(path, (flags & ~O_TRUNC) | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return errno;
  // The umask may have taken bits the directory's group needs.
  if (fchmod(fd, mode) != 0) {
    // A file system without permission bits: the file is still ours.
  }
  return 0;
}

}  // namespace

int OpenUnlinked(const std::string& path, int flags, int& fd) {
  fd = -1;
  if (path.empty()) return kDosFileNotFound;
  // A pipe or device planted under the name is not even opened (the check
  // after opening holds for a name changed in between).
  struct stat named;
  if (lstat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
    return S_ISLNK(named.st_mode) ? kDosLinkRefused : kDosAccessDenied;
  }
  const int f = OpenRetried(path, (flags & ~(O_CREAT | O_EXCL | O_TRUNC)) | O_NOFOLLOW |
                                      O_CLOEXEC | O_NONBLOCK);
  if (f < 0) {
    const int err = errno;
    return err == ELOOP ? kDosLinkRefused : DosResultOf(err);
  }
  const int check = CheckSingleRegular(f);
  if (check != kDosOk) {
    ::close(f);
    return check;
  }
  // Non-blocking only for the open itself, so a pipe named like a file cannot hang it.
  if ((flags & O_NONBLOCK) == 0) fcntl(f, F_SETFL, fcntl(f, F_GETFL) & ~O_NONBLOCK);
  fd = f;
  return kDosOk;
}

int CreateExclusive(const std::string& path, int flags, mode_t mode, int& fd) {
  fd = -1;
  if (path.empty()) return kDosPathNotFound;
  const int err = CreateExclusiveErrno(path, flags, mode, fd);
  // Creating gives ENOENT only when a directory of the path is missing.
  if (err == ENOENT) return kDosPathNotFound;
  return err == 0 ? kDosOk : DosResultOf(err);
}

int OpenOrCreateUnlinked(const std::string& path, int flags, int& fd, bool& created) {
  created = false;
  for (int attempt = 0; attempt < kCreateRaces; ++attempt) {
    const int opened = OpenUnlinked(path, flags, fd);
    if (opened != kDosFileNotFound) return opened;
    const int err = CreateExclusiveErrno(path, flags, SharedFileMode(path), fd);
    if (err == 0) {
      created = true;
      return kDosOk;
    }
    // Another process created it between the two opens: open that one.
    if (err != EEXIST) return DosResultOf(err);
  }
  return kDosFileBusy;
}

bool InGroupWritableDirectory(const std::string& path) {
  struct stat st;
  return stat(DirectoryOf(path).c_str(), &st) == 0 && (st.st_mode & S_IWGRP) != 0;
}

mode_t SharedFileMode(const std::string& path) {
  mode_t mode = 0666 & ~CurrentUmask();
  if (InGroupWritableDirectory(path)) mode |= S_IRGRP | S_IWGRP;
  return mode;
}

bool NamesALink(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  return S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink > 1);
}

bool NamesOpenFile(int fd, const std::string& path) {
  struct stat held, named;
  if (fstat(fd, &held) != 0) return false;
  if (lstat(path.c_str(), &named) != 0) return false;
  return S_ISREG(named.st_mode) && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

int SetReadOnlyOn(int fd, bool on) {
  struct stat st;
  if (fstat(fd, &st) != 0) return DosResultOfErrno();
  mode_t mode = st.st_mode & 07777;
  if (on) {
    mode &= ~mode_t{0222};
  } else {
    mode |= mode_t{0200} | (((mode & 0444) >> 1) & ~CurrentUmask());
  }
  if (mode == (st.st_mode & 07777)) return kDosOk;
  if (fchmod(fd, mode) != 0) return DosResultOfErrno();
  return kDosOk;
}

bool IsReadOnlyOpen(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && (st.st_mode & 0222) == 0;
}

int ReopenOpenFile(int fd, const std::string& path, int flags, int& out) {
  out = OpenRetried("/proc/self/fd/" + std::to_string(fd), (flags & ~O_CREAT) | O_CLOEXEC);
  if (out >= 0) return kDosOk;
  if (errno != ENOENT) return DosResultOfErrno();
  out = OpenRetried(path, (flags & ~O_CREAT) | O_NOFOLLOW | O_CLOEXEC);
  if (out < 0) return errno == ELOOP ? kDosLinkRefused : DosResultOfErrno();
  struct stat a, b;
  if (fstat(fd, &a) == 0 && fstat(out, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
    return kDosOk;
  }
  ::close(out);
  out = -1;
  return kDosAccessDenied;
}

std::string RandomHex(std::size_t digits) {
  if (gRandomSource) return gRandomSource(digits);
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  while (out.size() < digits) {
    unsigned char bytes[16];
    ssize_t got = getrandom(bytes, sizeof bytes, 0);
    if (got <= 0) {
      // No random source: the clock's finest grain and the process id.
      const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
      const auto mixed = static_cast<unsigned long long>(now) * 0x9E3779B97F4A7C15ull ^
                         static_cast<unsigned long long>(getpid());
      for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(mixed >> (8 * (i % 8)));
      got = sizeof bytes;
    }
    for (ssize_t i = 0; i < got && out.size() < digits; ++i) {
      out += kHex[bytes[i] >> 4];
      if (out.size() < digits) out += kHex[bytes[i] & 15];
    }
  }
  return out;
}

void SetRandomHexSource(std::function<std::string(std::size_t)> source) {
  gRandomSource = std::move(source);
}

}  // namespace mero
