// TDosFile: open, read, write, seek and close with DOS result codes. Opening a
// file for writing that has the read-only attribute gives 5, as on DOS, whoever
// runs the program.
#include "platform/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dos_path.h"
#include "platform/dos_result.h"
#include "platform/safe_open.h"

namespace mero {
namespace {

// ENOENT means path not found (3) when the directory part does not exist.
int NotFoundCode(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return kDosFileNotFound;
  const std::string dir = path.substr(0, slash);
  struct stat st;
  if (stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kDosFileNotFound;
  return kDosPathNotFound;
}

bool WriteBitsMissing(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

}  // namespace

TDosFile::~TDosFile() {
  if (fd_ >= 0) ::close(fd_);
}

TDosFile::TDosFile(TDosFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

TDosFile& TDosFile::operator=(TDosFile&& other) noexcept {
  if (this == &other) return *this;
  if (fd_ >= 0) ::close(fd_);
  fd_ = std::exchange(other.fd_, -1);
  path_ = std::move(other.path_);
  return *this;
}

int TDosFile::OpenWith(std::string_view dosName, int flags) {
  if (fd_ >= 0) Close();
  path_ = PosixPathOf(dosName);
  if (path_.empty()) return kDosFileNotFound;
  const bool writing = (flags & O_ACCMODE) != O_RDONLY;
  if (writing && WriteBitsMissing(path_)) return kDosAccessDenied;
  int fd;
  // Non-blocking only for the open itself, so a pipe named like a file cannot hang it.
  do {
    fd = ::open(path_.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int err = errno;
    return err == ENOENT ? NotFoundCode(path_) : DosResultOf(err);
  }
  struct stat st;
  const bool statted = fstat(fd, &st) == 0;
  if (!statted || S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
    ::close(fd);
    return statted ? kDosAccessDenied : kDosFileNotFound;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  return kDosOk;
}

int TDosFile::OpenRead(std::string_view dosName, bool refuseLinks) {
  if (!refuseLinks) return OpenWith(dosName, O_RDONLY);
  if (fd_ >= 0) Close();
  path_ = PosixPathOf(dosName);
  if (path_.empty()) return kDosFileNotFound;
  const int r = OpenUnlinked(path_, O_RDONLY, fd_);
  return r == kDosFileNotFound ? NotFoundCode(path_) : r;
}
int TDosFile::OpenUpdate(std::string_view dosName) { return OpenWith(dosName, O_RDWR); }
int TDosFile::Create(std::string_view dosName) {
  return OpenWith(dosName, O_RDWR | O_CREAT | O_TRUNC);
}
int TDosFile::Append(std::string_view dosName) {
  return OpenWith(dosName, O_WRONLY | O_APPEND);
}

int TDosFile::Read(void* buffer, std::size_t count, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return kDosFileNotOpen;
  auto* out = static_cast<char*>(buffer);
  while (got < count) {
    const ssize_t n = ::read(fd_, out + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return DosResultOfErrno(DosOp::Read);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return kDosOk;
}

int TDosFile::ReadExact(void* buffer, std::size_t count) {
  std::size_t got = 0;
  const int r = Read(buffer, count, got);
  if (r != kDosOk) return r;
  return got == count ? kDosOk : kDosReadError;
}

int TDosFile::Write(const void* data, std::size_t count) {
  if (fd_ < 0) return kDosFileNotOpen;
  const auto* in = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return DosResultOfErrno(DosOp::Write);
    if (n == 0) return kDosWriteError;
    done += static_cast<std::size_t>(n);
  }
  return kDosOk;
}

int TDosFile::Seek(std::int64_t position) {
  if (fd_ < 0) return kDosFileNotOpen;
  if (position < 0) return kDosInvalidFunction;
  if (lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) return DosResultOfErrno();
  return kDosOk;
}

int TDosFile::Position(std::int64_t& position) const {
  position = 0;
  if (fd_ < 0) return kDosFileNotOpen;
  const off_t at = lseek(fd_, 0, SEEK_CUR);
  if (at < 0) return DosResultOfErrno();
  position = at;
  return kDosOk;
}

int TDosFile::Size(std::int64_t& size) const {
  size = 0;
  if (fd_ < 0) return kDosFileNotOpen;
  struct stat st;
  if (fstat(fd_, &st) != 0) return DosResultOfErrno();
  size = st.st_size;
  return kDosOk;
}

int TDosFile::Truncate() {
  std::int64_t at = 0;
  const int r = Position(at);
  if (r != kDosOk) return r;
  if (ftruncate(fd_, static_cast<off_t>(at)) != 0) return DosResultOfErrno(DosOp::Write);
  return kDosOk;
}

int TDosFile::Sync() {
  if (fd_ < 0) return kDosFileNotOpen;
  if (fsync(fd_) != 0) return DosResultOfErrno(DosOp::Write);
  return kDosOk;
}

void TDosFile::Adopt(int fd, std::string path) {
  if (fd_ >= 0) Close();
  fd_ = fd;
  path_ = std::move(path);
}

int TDosFile::Release() { return std::exchange(fd_, -1); }

int TDosFile::Close() {
  if (fd_ < 0) return kDosFileNotOpen;
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) return DosResultOfErrno(DosOp::Write);
  return kDosOk;
}

}  // namespace mero
