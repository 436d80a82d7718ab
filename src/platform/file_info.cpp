// Directory-entry facts of DOS-named files, the read-only attribute as the write
// permission bits, DOS time stamps, erase and rename.
#include "platform/file_info.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/directory_cache.h"
#include "platform/dos_clock.h"
#include "platform/dos_path.h"
#include "platform/dos_result.h"
#include "platform/safe_open.h"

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
  if (path.empty()) return kDosFileNotFound;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return DosResultOfErrno();
  // Never through a link: the attribute is changed on the file opened here.
  if (S_ISLNK(st.st_mode)) return kDosLinkRefused;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    const int result = SetReadOnlyOn(fd, on);
    ::close(fd);
    return result;
  }
  // A file its owner may not read: its attribute is still the owner's to set.
  if (errno != EACCES) return DosResultOfErrno();
  const mode_t mode = on ? (st.st_mode & 07777 & ~mode_t{0222}) : (st.st_mode & 07777) | S_IWUSR;
  if (fchmodat(AT_FDCWD, path.c_str(), mode, AT_SYMLINK_NOFOLLOW) != 0) return DosResultOfErrno();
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

int ProbeCreate(std::string_view dosName) {
  const std::string path = PosixPathOf(dosName);
  if (path.empty() || path.back() == '/') return kDosPathNotFound;
  std::string made = path;
  int fd = -1;
  int result = CreateExclusive(made, O_WRONLY, 0600, fd);
  // Taken (by a planted entry, or by another run's probe that may be gone
  // again by now) or refused: a name of our own; a directory that takes no
  // new files refuses that one too.
  if (result == kDosAccessDenied) {
    const auto slash = path.find_last_of('/');
    made = path.substr(0, slash == std::string::npos ? 0 : slash + 1) + "." + RandomHex(16) + ".$$$";
    result = CreateExclusive(made, O_WRONLY, 0600, fd);
  }
  if (result != kDosOk) return result;
  ::close(fd);
  unlink(made.c_str());
  // (The directory is as it was: its listing still holds.)
  return kDosOk;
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

int RenameWithoutReplacing(std::string_view fromDos, std::string_view toDos, bool& taken) {
  taken = false;
  const std::string from = PosixPathOf(fromDos);
  const std::string to = PosixPathOf(toDos);
  if (from.empty() || to.empty()) return kDosFileNotFound;
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return kDosOk;
  if (errno != EINVAL && errno != ENOSYS) {
    taken = errno == EEXIST;
    return DosResultOfErrno();
  }
  // A file system that cannot rename so: a second name, then the first removed.
  if (link(from.c_str(), to.c_str()) != 0) {
    taken = errno == EEXIST;
    return DosResultOfErrno();
  }
  if (unlink(from.c_str()) != 0) return DosResultOfErrno();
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
