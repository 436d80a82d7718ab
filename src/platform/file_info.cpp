// Directory-entry facts of DOS-named files, the read-only attribute as the write
// permission bits, DOS time stamps, erase and rename.
#include "platform/file_info.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos_clock.h"
#include "platform/dos_path.h"
#include "platform/dos_result.h"
#include "platform/safe_open.h"

namespace mero {
namespace {

bool StatOf(std::string_view dosName, struct stat& st) {
  const std::string path = PosixPathOf(dosName);
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool PathExistsNoFollow(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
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

int ProbeCreate(std::string_view dosName) {
  const std::string path = PosixPathOf(dosName);
  if (path.empty() || path.back() == '/') return kDosPathNotFound;
  std::string made = path;
  int fd = -1;
  int result = CreateExclusive(made, O_WRONLY, 0600, fd);
  if (result != kDosOk && PathExistsNoFollow(path)) {
    const auto slash = path.find_last_of('/');
    made = path.substr(0, slash == std::string::npos ? 0 : slash + 1) + "." + RandomHex(16) + ".$$$";
    result = CreateExclusive(made, O_WRONLY, 0600, fd);
  }
  if (result != kDosOk) return result;
  ::close(fd);
  unlink(made.c_str());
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
  return kDosOk;
}

int RenamePath(std::string_view fromDos, std::string_view toDos) {
  const std::string from = PosixPathOf(fromDos);
  const std::string to = PosixPathOf(toDos);
  if (from.empty() || to.empty()) return kDosFileNotFound;
  if (rename(from.c_str(), to.c_str()) != 0) return DosResultOfErrno();
  return kDosOk;
}

int MakeDirectory(std::string_view dosName) {
  const std::string path = PosixPathOf(dosName);
  if (path.empty()) return kDosPathNotFound;
  if (mkdir(path.c_str(), 0777) != 0) return DosResultOfErrno();
  return kDosOk;
}

}  // namespace mero
