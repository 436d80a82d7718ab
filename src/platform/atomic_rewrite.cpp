// TAtomicRewrite: an exclusive, locked temporary file beside the target,
// fsync, rename, directory fsync; and the removal of temporaries left behind
// by runs that were killed.
#include "platform/atomic_rewrite.h"

#include <dirent.h>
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

constexpr std::size_t kNameDigits = 16;
constexpr const char* kTempSuffix = ".tmp";
constexpr int kCreateAttempts = 64;

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// "dir/" (or "" for the current directory) and the last component.
void SplitPath(const std::string& path, std::string& dir, std::string& name) {
  const auto slash = path.find_last_of('/');
  dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".NAME.<16 hex digits>.tmp"
bool IsTemporaryName(const std::string& name) {
  const std::size_t tail = 1 + kNameDigits + std::string_view(kTempSuffix).size();
  if (name.size() < 2 + tail || name[0] != '.') return false;
  if (name.compare(name.size() - 4, 4, kTempSuffix) != 0) return false;
  const std::size_t dot = name.size() - tail;
  if (name[dot] != '.') return false;
  for (std::size_t i = dot + 1; i < dot + 1 + kNameDigits; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// A lock without waiting on the whole open file: F_WRLCK or F_RDLCK.
bool TryLock(int fd, short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  while (fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

int SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return DosResultOfErrno();
  int result = kDosOk;
  if (fsync(fd) != 0 && errno != EINVAL && errno != EROFS) result = DosResultOfErrno(DosOp::Write);
  ::close(fd);
  return result;
}

}  // namespace

int RemoveStaleTemporaries(const std::string& directory) {
  DIR* d = opendir(directory.empty() ? "." : directory.c_str());
  if (d == nullptr) return 0;
  const std::string prefix = directory.empty() || directory.back() == '/' ? directory : directory + "/";
  int removed = 0;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (!IsTemporaryName(name)) continue;
    const std::string path = prefix + name;
    int fd = -1;
    if (OpenUnlinked(path, O_RDONLY, fd) != kDosOk) continue;
    // The run writing a temporary holds a write lock on it while it lives:
    // a read lock is had only once that run is gone.
    if (TryLock(fd, F_RDLCK) && NamesOpenFile(fd, path) && unlink(path.c_str()) == 0) ++removed;
    ::close(fd);
  }
  closedir(d);
  if (removed > 0) ForgetDirectoryListings();
  return removed;
}

TAtomicRewrite::~TAtomicRewrite() { Abort(); }

int TAtomicRewrite::CreateTemporary() {
  std::string dir, name;
  SplitPath(target_, dir, name);
  int result = kDosAccessDenied;
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    const std::string path = dir + "." + name + "." + RandomHex(kNameDigits) + kTempSuffix;
    int fd = -1;
    result = CreateExclusive(path, O_RDWR, mode_, fd);
    if (result != kDosOk) {
      struct stat st;
      if (lstat(path.c_str(), &st) == 0) continue;  // the name is taken: another one
      return result;
    }
    // Locked before anything is written, and still named so once locked: a
    // run removing stale temporaries may have taken it in between.
    if (!TryLock(fd, F_WRLCK) || !NamesOpenFile(fd, path)) {
      ::close(fd);
      continue;
    }
    temp_.Adopt(fd, path);
    tempPath_ = path;
    ForgetDirectoryListings();
    return kDosOk;
  }
  return result;
}

int TAtomicRewrite::Begin(std::string_view dosTarget, bool replaceReadOnly) {
  Abort();
  failure_ = kDosOk;
  target_ = PosixPathOf(dosTarget);
  if (target_.empty() || target_.back() == '/') return kDosPathNotFound;
  struct stat st;
  const bool exists = lstat(target_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return kDosAccessDenied;
  const bool regular = exists && S_ISREG(st.st_mode);
  if (regular && !replaceReadOnly && (st.st_mode & 0222) == 0) return kDosAccessDenied;
  mode_ = regular ? st.st_mode & 07777 : SharedFileMode(target_);
  RemoveStaleTemporaries(DirectoryOf(target_));
  return CreateTemporary();
}

int TAtomicRewrite::Write(std::string_view bytes) {
  if (tempPath_.empty()) return kDosFileNotOpen;
  if (failure_ != kDosOk) return failure_;
  failure_ = temp_.Write(bytes);
  return failure_;
}

int TAtomicRewrite::WriteAt(std::int64_t offset, std::string_view bytes) {
  if (tempPath_.empty()) return kDosFileNotOpen;
  if (failure_ != kDosOk) return failure_;
  failure_ = temp_.WriteAt(offset, bytes);
  return failure_;
}

int TAtomicRewrite::Commit() {
  if (tempPath_.empty()) return kDosFileNotOpen;
  int result = failure_;
  if (result == kDosOk) result = temp_.Sync();
  if (result == kDosOk) fchmod(temp_.Descriptor(), mode_);
  // Renamed while still open and locked, so it is never taken for stale.
  if (result == kDosOk && rename(tempPath_.c_str(), target_.c_str()) != 0) {
    result = DosResultOfErrno(DosOp::Write);
  }
  if (result != kDosOk) {
    Abort();
    return result;
  }
  tempPath_.clear();
  ForgetDirectoryListings();
  result = temp_.Close();
  const int synced = SyncDirectory(DirectoryOf(target_));
  return result != kDosOk ? result : synced;
}

void TAtomicRewrite::Abort() {
  if (!tempPath_.empty() && unlink(tempPath_.c_str()) == 0) ForgetDirectoryListings();
  if (temp_.IsOpen()) temp_.Close();
  tempPath_.clear();
}

int RewriteFileAtomically(std::string_view dosTarget, std::string_view contents) {
  TAtomicRewrite rewrite;
  int r = rewrite.Begin(dosTarget);
  if (r != kDosOk) return r;
  r = rewrite.Write(contents);
  if (r != kDosOk) return r;
  return rewrite.Commit();
}

}  // namespace mero
