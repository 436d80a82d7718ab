// Directory-entry facts of DOS-named files, the read-only attribute as the write
// permission bits, DOS time stamps, erase and rename.
#include "platform/file_info.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/directory_cache.h"
#include "platform/dos_clock.h"
#include "platform/dos_path.h"
#include "platform/dos_result.h"

namespace mero {
namespace {

// The name as spelt first, then its case-blind match: one stat for a file
// that is there, a look at the directory (kept for the run) for one that is not.
bool StatOf(std::string_view dosName, struct stat& st) {
  TLookupPath lookup;
  if (!SplitForLookup(dosName, lookup)) {
    const std::string path = PosixPathOf(dosName);
    return !path.empty() && stat(path.c_str(), &st) == 0;
  }
  if (!lookup.directoryExists) return false;
  if (stat(PathIn(lookup.directory, lookup.name).c_str(), &st) == 0) return true;
  if (errno != ENOENT) return false;
  const std::string like = DirectoryEntryLike(lookup.directory, lookup.name);
  return !like.empty() && like != lookup.name && stat(PathIn(lookup.directory, like).c_str(), &st) == 0;
}

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

}  // namespace

bool PathExists(std::string_view dosName) {
  struct stat st;
  return StatOf(dosName, st);
}

bool PathIsFile(std::string_view dosName) {
  struct stat st;
  return StatOf(dosName, st) && !S_ISDIR(st.st_mode);
}

bool PathIsDirectory(std::string_view dosName) {
  struct stat st;
  return StatOf(dosName, st) && S_ISDIR(st.st_mode);
}

int PathSize(std::string_view dosName, std::int64_t& size) {
  size = 0;
  struct stat st;
  if (!StatOf(dosName, st)) return DosResultOfErrno();
  size = st.st_size;
  return kDosOk;
}

bool PathIsReadOnly(std::string_view dosName) {
  struct stat st;
  return StatOf(dosName, st) && (st.st_mode & 0222) == 0;
}

int SetPathReadOnly(std::string_view dosName, bool on) {
  const std::string path = PosixPathOf(dosName);
  struct stat st;
  if (path.empty()) return kDosFileNotFound;
  if (stat(path.c_str(), &st) != 0) return DosResultOfErrno();
  mode_t mode = st.st_mode & 07777;
  if (on) {
    mode &= ~mode_t{0222};
  } else {
    mode |= mode_t{0200} | (((mode & 0444) >> 1) & ~CurrentUmask());
  }
  if (mode == (st.st_mode & 07777)) return kDosOk;
  if (chmod(path.c_str(), mode) != 0) return DosResultOfErrno();
  return kDosOk;
}

std::int32_t PathDosTime(std::string_view dosName) {
  struct stat st;
  if (!StatOf(dosName, st)) return 0;
  return PackDosDateTime(LocalDateTime(st.st_mtime));
}

namespace {

TFileStamp StampOf(const struct stat& st) {
  TFileStamp stamp;
  stamp.exists = true;
  stamp.dosTime = PackDosDateTime(LocalDateTime(st.st_mtime));
  stamp.seconds = st.st_mtim.tv_sec;
  stamp.nanoseconds = st.st_mtim.tv_nsec;
  stamp.size = st.st_size;
  return stamp;
}

}  // namespace

TFileStamp PathStamp(std::string_view dosName) {
  struct stat st;
  if (!StatOf(dosName, st)) return {};
  return StampOf(st);
}

TFileStamp OpenedStamp(const TDosFile& file) {
  if (!file.IsOpen()) return {};
  TFileStamp stamp;
  stamp.exists = true;
  stamp.seconds = file.Opened().modifiedSeconds;
  stamp.nanoseconds = file.Opened().modifiedNanoseconds;
  stamp.dosTime = PackDosDateTime(LocalDateTime(static_cast<std::time_t>(stamp.seconds)));
  stamp.size = file.Opened().size;
  return stamp;
}

int ErasePath(std::string_view dosName) {
  const std::string path = PosixPathOf(dosName);
  struct stat st;
  if (path.empty()) return kDosFileNotFound;
  if (lstat(path.c_str(), &st) != 0) return DosResultOfErrno();
  if (S_ISDIR(st.st_mode)) return kDosAccessDenied;
  if (S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) return kDosAccessDenied;
  if (unlink(path.c_str()) != 0) return DosResultOfErrno();
  ForgetDirectoryListings();
  return kDosOk;
}

int RenamePath(std::string_view fromDos, std::string_view toDos) {
  const std::string from = PosixPathOf(fromDos);
  const std::string to = PosixPathOf(toDos);
  if (from.empty() || to.empty()) return kDosFileNotFound;
  if (rename(from.c_str(), to.c_str()) != 0) return DosResultOfErrno();
  ForgetDirectoryFacts();
  return kDosOk;
}

int MakeDirectory(std::string_view dosName) {
  const std::string path = PosixPathOf(dosName);
  if (path.empty()) return kDosPathNotFound;
  if (mkdir(path.c_str(), 0777) != 0) return DosResultOfErrno();
  ForgetDirectoryFacts();
  return kDosOk;
}

}  // namespace mero
