// TDosFile: open, read, write, seek and close with DOS result codes. Opening a
// file for writing that has the read-only attribute gives 5, as on DOS, whoever
// runs the program.
#include "platform/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/directory_cache.h"
#include "platform/dos_path.h"
#include "platform/dos_result.h"
#include "platform/safe_open.h"

namespace mero {
namespace {

// ENOENT means path not found (3) when the directory part does not exist.
int NotFoundCode(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // A bare name lies in the current directory and a slash at 0 means the root, so the file is what
  // is missing, not its directory.
  if (slash == std::string::npos || slash == 0) return kDosFileNotFound;
  const std::string dir = path.substr(0, slash);
  struct stat st;
  if (stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kDosFileNotFound;
  return kDosPathNotFound;
}

// Looks at the mode bits instead of asking the kernel for access, since root may write to a file
// without write bits. A single write bit, whoever it is for, makes the file writable here.
bool ReadOnlyFile(const struct stat& st) { return S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0; }

// Opens path; non-blocking only for the open itself, so a pipe named like a
// file cannot hang it. Returns the descriptor or -1 (errno set).
int OpenNonBlocking(const std::string& path, int flags) {
  int fd;
  do {
    // The mode 0666 matters only with O_CREAT and is reduced by the umask. O_CLOEXEC closes the
    // descriptor in programs started by exec.
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

TDosFile::~TDosFile() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
TDosFile::TDosFile(TDosFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), opened_(other.opened_) {}

TDosFile& TDosFile::operator=(TDosFile&& other) noexcept {
  if (this == &other) return *this;
  // The descriptor held so far is closed before it is overwritten, or it would leak. Without the
  // self-assignment test above, this would close the very file being kept.
  if (fd_ >= 0) ::close(fd_);
  fd_ = std::exchange(other.fd_, -1);
  path_ = std::move(other.path_);
  opened_ = other.opened_;
  return *this;
}

// Common path of Create, OpenUpdate, Append and the plain OpenRead. fd_ is set only after all
// checks have passed, so a failure leaves the object closed, though path_ may already hold the
// path that was tried.
int TDosFile::OpenWith(std::string_view dosName, int flags) {
  if (fd_ >= 0) Close();
  path_.clear();
  const bool writing = (flags & O_ACCMODE) != O_RDONLY;
  const bool creating = (flags & O_CREAT) != 0;
  int fd = -1;
  TLookupPath lookup;
  if (!creating && SplitForLookup(dosName, lookup)) {
    // An existing file: its name as spelt first, then its case-blind match,
    // so that a file found costs one open and a missing one a look at the
    // directory (kept for the run).
    if (!lookup.directoryExists) return kDosPathNotFound;
    path_ = PathIn(lookup.directory, lookup.name);
    fd = OpenNonBlocking(path_, flags);
    // Only a missing name leads to the directory search; other errors, such as a refused access,
    // are reported for the name as spelt. If the search returns that same name, opening it again
    // would just repeat the failed open.
    if (fd < 0 && errno == ENOENT) {
      const std::string like = DirectoryEntryLike(lookup.directory, lookup.name);
      if (like.empty() || like == lookup.name) return kDosFileNotFound;
      path_ = PathIn(lookup.directory, like);
      fd = OpenNonBlocking(path_, flags);
    }
    // The directory was found above, so ENOENT is reported as 2 without NotFoundCode; it can still
    // occur here when the entry is a symbolic link that leads nowhere.
    if (fd < 0) return errno == ENOENT ? kDosFileNotFound : DosResultOf(errno);
  } else {
    bool exists = false;
    // Creating comes here, and so do spellings SplitForLookup turns down, such as one ending in a
    // separator. An empty path means an empty spelling or one with a NUL.
    path_ = PosixPathOf(dosName, exists);
    if (path_.empty()) return kDosFileNotFound;
    // A read-only file is never truncated, whoever runs the program.
    struct stat before;
    // This has to come before the open, because O_TRUNC empties the file during the open itself;
    // the check after fstat would come too late for Create.
    if (writing && exists && stat(path_.c_str(), &before) == 0 && ReadOnlyFile(before)) {
      return kDosAccessDenied;
    }
    fd = OpenNonBlocking(path_, flags);
    if (fd < 0) {
      const int err = errno;
      return err == ENOENT ? NotFoundCode(path_) : DosResultOf(err);
    }
    ForgetDirectoryListings();  // a file may have been made
  }
  struct stat st;
  const bool statted = fstat(fd, &st) == 0;
  // The open succeeds on a directory when reading and on a pipe without waiting for its other end,
  // so the type can be judged only now, on the descriptor. This is also where OpenUpdate and
  // Append are refused a read-only file.
  if (!statted || S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) ||
      (writing && ReadOnlyFile(st))) {
    ::close(fd);
    return statted ? kDosAccessDenied : kDosFileNotFound;
  }
  // O_NONBLOCK means nothing to a regular file; a device gets its blocking back.
  if (!S_ISREG(st.st_mode)) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  opened_ = {st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  return kDosOk;
}

int TDosFile::OpenRead(std::string_view dosName, bool refuseLinks) {
  if (!refuseLinks) return OpenWith(dosName, O_RDONLY);
  if (fd_ >= 0) Close();
  bool exists = false;
  path_ = PosixPathOf(dosName, exists);
  if (path_.empty()) return kDosFileNotFound;
  if (!exists) return NotFoundCode(path_);  // (the lookup just found no entry)
  const int r = OpenUnlinked(path_, O_RDONLY, fd_);
  // NotFoundCode turns 2 into 3 when the directory part is what is missing.
  return r == kDosFileNotFound ? NotFoundCode(path_) : r;
}
int TDosFile::OpenUpdate(std::string_view dosName) { return OpenWith(dosName, O_RDWR); }
int TDosFile::Create(std::string_view dosName) {
  return OpenWith(dosName, O_RDWR | O_CREAT | O_TRUNC);
}
int TDosFile::Append(std::string_view dosName) {
  // Without O_CREAT a missing file is an error and is not made. O_APPEND moves each Write to the
  // end of the file, whatever Seek set before.
  return OpenWith(dosName, O_WRONLY | O_APPEND);
}

int TDosFile::Read(void* buffer, std::size_t count, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return kDosFileNotOpen;
  auto* out = static_cast<char*>(buffer);
  // One read may return less than asked for, so the loop runs until count is reached or read
  // returns 0, the end. After an error got still tells how many bytes had arrived.
  while (got < count) {
    const ssize_t n = ::read(fd_, out + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return DosResultOfErrno(DosOp::Read);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return kDosOk;
}

int TDosFile::ReadAt(std::int64_t position, void* buffer, std::size_t count, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return kDosFileNotOpen;
  if (position < 0) return kDosInvalidFunction;
  auto* out = static_cast<char*>(buffer);
  while (got < count) {
    // pread takes its own offset, so Position gives the same answer before and after; the offset
    // grows with got to continue after a short read.
    const ssize_t n = ::pread(fd_, out + got, count - got,
                              static_cast<off_t>(position + static_cast<std::int64_t>(got)));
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
  // A file with 3 bytes left and a count of 4 gives 100, although the 3 bytes are in the buffer
  // and the position has moved past them.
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
    // Zero bytes written for a count above zero is no progress; going on would loop forever.
    if (n == 0) return kDosWriteError;
    done += static_cast<std::size_t>(n);
  }
  return kDosOk;
}

int TDosFile::WriteAt(std::int64_t position, std::string_view bytes) {
  if (fd_ < 0) return kDosFileNotOpen;
  if (position < 0) return kDosInvalidFunction;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                               static_cast<off_t>(position + static_cast<std::int64_t>(done)));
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
  // A position past the end is accepted and does not lengthen the file; a later Write there leaves
  // a gap that reads as zeros.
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
  // Position also covers the file that is not open, giving 103. With the position past the end,
  // ftruncate lengthens the file with zeros.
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
  // Whatever was open here is closed first and its result dropped. From now on the destructor
  // closes the adopted descriptor, so the caller must not.
  if (fd_ >= 0) Close();
  fd_ = fd;
  path_ = std::move(path);
}

// The caller has to close the descriptor from here on; path_ keeps its value.
int TDosFile::Release() { return std::exchange(fd_, -1); }

int TDosFile::Close() {
  if (fd_ < 0) return kDosFileNotOpen;
  // fd_ is cleared before the close, so a failed close is not tried again by the destructor, when
  // the number may already belong to another file. A failure counts as a write error because
  // delayed writes can surface here; EINTR is taken as closed.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) return DosResultOfErrno(DosOp::Write);
  return kDosOk;
}

}  // namespace mero
