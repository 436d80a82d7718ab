// TAtomicRewrite: temporary file beside the target, fsync, rename, directory
// fsync. The target is replaced only by a completely written and synced file.
#include "platform/atomic_rewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/directory_cache.h"
#include "platform/dos_path.h"
#include "platform/dos_result.h"

namespace mero {
namespace {

std::atomic<unsigned> gTempCounter{0};

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string TempNameBeside(const std::string& target) {
  const auto slash = target.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return dir + "." + name + "." + std::to_string(getpid()) + "." +
         std::to_string(gTempCounter.fetch_add(1)) + ".tmp";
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

TAtomicRewrite::~TAtomicRewrite() { Abort(); }

int TAtomicRewrite::Begin(std::string_view dosTarget) {
  Abort();
  failure_ = kDosOk;
  target_ = PosixPathOf(dosTarget);
  if (target_.empty() || target_.back() == '/') return kDosPathNotFound;
  struct stat st;
  const bool exists = stat(target_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return kDosAccessDenied;
  if (exists && (st.st_mode & 0222) == 0) return kDosAccessDenied;
  tempPath_ = TempNameBeside(target_);
  const int r = temp_.Create(tempPath_);
  if (r != kDosOk) {
    tempPath_.clear();
    return r;
  }
  if (exists) fchmod(temp_.Descriptor(), st.st_mode & 07777);
  return kDosOk;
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
  if (result == kDosOk) result = temp_.Close();
  if (result == kDosOk && rename(tempPath_.c_str(), target_.c_str()) != 0) {
    result = DosResultOfErrno(DosOp::Write);
  }
  if (result != kDosOk) {
    Abort();
    return result;
  }
  tempPath_.clear();
  ForgetDirectoryListings();
  return SyncDirectory(DirectoryOf(target_));
}

void TAtomicRewrite::Abort() {
  if (temp_.IsOpen()) temp_.Close();
  if (!tempPath_.empty()) {
    unlink(tempPath_.c_str());
    ForgetDirectoryListings();
  }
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
