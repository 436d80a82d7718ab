// Record files over POSIX file descriptors.
#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "services/file_helpers.h"
#include "platform/directory_cache.h"
#include "platform/dos_path.h"
#include "platform/dos_result.h"
#include "platform/file_info.h"
#include "platform/safe_open.h"
#include "records/file_lock.h"

namespace mero {

std::uint8_t RecordKeyAt(std::uint32_t offset) {
  const std::uint32_t counter = (offset + 1u) * kRecordStep;
  return static_cast<std::uint8_t>((counter & 0xFFu) ^ kRecordMask);
}

void ScrambleAt(std::string& bytes, std::uint32_t offset) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto key = RecordKeyAt(offset + static_cast<std::uint32_t>(i));
    bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ key);
  }
}

TRecordFile::~TRecordFile() { Close(); }

int TRecordFile::Close() {
  buffer_.clear();
  if (fd_ < 0) return 0;
  const int rc = ::close(fd_);
  fd_ = -1;
  return rc == 0 ? 0 : DosResultOfErrno();
}

namespace {

// The header text, the four end-of-header bytes and the kind byte.
std::string HeaderBytes(const std::string& header, std::uint8_t kind) {
  std::string head = header;
  head += std::string("\r\x1a\0\x04", 4);
  head += static_cast<char>(kind);
  return head;
}

}  // namespace

int TRecordFile::CreateRecordFile(const std::string& path, const std::string& header,
                                  std::uint8_t kind) {
  Close();
  fd_ = ::open(PosixPathOf(path).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) return DosResultOfErrno();
  ForgetDirectoryListings();
  pos_ = 0;
  const int rc = WriteAt(HeaderBytes(header, kind), false);
  if (rc != 0) Close();
  return rc;
}

int TRecordFile::OpenRecordFile(const std::string& path, std::string& header,
                                std::uint8_t& kind) {
  Close();
  header.clear();
  const std::string posix = PosixPathOf(path);
  int fd = ::open(posix.c_str(), O_RDWR | O_CLOEXEC);
  // A read-only file (data files are read-only between runs) is still read.
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    fd = ::open(posix.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) return DosResultOfErrno();
  return OpenDescriptor(fd, header, kind);
}

int TRecordFile::OpenDescriptor(int fd, std::string& header, std::uint8_t& kind) {
  Close();
  header.clear();
  fd_ = fd;
  pos_ = 0;
  std::uint8_t byte = 0;
  // The last three bytes before the first 4, which must be 13 26 0: a file
  // that merely holds a 4 somewhere (any binary file) is no record file, and
  // a line appended to it could never be read back.
  std::uint32_t lastThree = 0;
  while (true) {
    const int rc = ReadByte(byte);
    if (rc != 0) {
      Close();
      return rc;
    }
    if (byte == 4) break;
    lastThree = ((lastThree << 8) | byte) & 0xFFFFFFu;
    if (byte >= 32 && header.size() < 255) header += static_cast<char>(byte);
  }
  if (lastThree != 0x0D1A00u) {
    Close();
    return 100;
  }
  const int rc = ReadByte(byte);
  if (rc != 0) {
    Close();
    return rc;
  }
  kind = byte;
  return 0;
}

int TRecordFile::OpenForAppend(const std::string& path, const std::string& header,
                               std::uint8_t kind) {
  // Several workstations may find the file missing at once. It is created
  // exclusively or opened as it is, never truncated, and an empty file gets
  // its header under the file's lock, so a run that comes second finds a
  // whole header and joins the file instead of wiping or refusing what the
  // first wrote.
  Close();
  const std::string posix = PosixPathOf(path);
  int fd = -1;
  bool created = false;
  int rc = OpenOrCreateUnlinked(posix, O_RDWR, fd, created);
  if (rc != 0) return rc;
  fd_ = fd;
  if (created) ForgetDirectoryListings();
  rc = Lock();
  if (rc != 0) {
    Close();
    return rc;
  }
  struct stat st {};
  rc = ::fstat(fd_, &st) != 0 ? DosResultOfErrno() : 0;
  const bool empty = rc == 0 && st.st_size == 0;
  if (empty) {
    pos_ = 0;
    rc = WriteAt(HeaderBytes(header, kind), false);
  }
  Unlock();
  if (rc == 0 && empty) rc = SeekToEnd();
  if (rc != 0 || empty) {
    if (rc != 0) Close();
    return rc;
  }
  // An existing file: only a readable record file is appended to; any other
  // keeps its lines and the append fails.
  std::string oldHeader;
  std::uint8_t oldKind = 0;
  fd_ = -1;
  rc = OpenDescriptor(fd, oldHeader, oldKind);
  if (rc == 0) rc = CanCreateBeside(path);
  if (rc == 0) rc = SeekToEnd();
  if (rc != 0) Close();
  return rc;
}

int TRecordFile::ReadByte(std::uint8_t& byte) {
  if (pos_ < bufferStart_ || pos_ >= bufferStart_ + buffer_.size()) {
    char chunk[4096];
    const ssize_t got = ::pread(fd_, chunk, sizeof chunk, static_cast<off_t>(pos_));
    if (got < 0) return DosResultOfErrno();
    if (got == 0) return 100;
    buffer_.assign(chunk, static_cast<std::size_t>(got));
    bufferStart_ = pos_;
  }
  byte = static_cast<std::uint8_t>(buffer_[pos_ - bufferStart_]);
  ++pos_;
  return 0;
}

int TRecordFile::WriteAt(std::string bytes, bool scramble) {
  if (fd_ < 0) return 103;
  // The key repeats every 256 bytes, so the offset's low 32 bits give it.
  if (scramble) ScrambleAt(bytes, static_cast<std::uint32_t>(pos_));
  buffer_.clear();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                static_cast<off_t>(pos_));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return DosResultOfErrno(DosOp::Write);
    if (put == 0) return 101;
    done += static_cast<std::size_t>(put);
    pos_ += static_cast<std::uint64_t>(put);
  }
  return 0;
}

int TRecordFile::WriteRecordLine(const std::string& text) {
  return WriteAt(text + "\r\n", true);
}

int TRecordFile::Lock() { return fd_ < 0 ? 103 : LockOpenFile(fd_); }

void TRecordFile::Unlock() {
  if (fd_ >= 0) UnlockOpenFile(fd_);
}

int TRecordFile::SeekToEnd() {
  if (fd_ < 0) return 103;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return DosResultOfErrno();
  pos_ = static_cast<std::uint64_t>(st.st_size);
  buffer_.clear();
  return 0;
}

int TRecordFile::AppendRecordLine(const std::string& text) {
  const int locked = Lock();
  if (locked != 0) return locked;
  int rc = SeekToEnd();
  const std::uint64_t end = pos_;
  if (rc == 0) rc = WriteRecordLine(text);
  if (rc == 0 && ::fsync(fd_) != 0) rc = DosResultOfErrno(DosOp::Write);
  // Never leave part of a line behind: cut the file back to where it ended.
  if (rc != 0 && ::ftruncate(fd_, static_cast<off_t>(end)) == 0) pos_ = end;
  Unlock();
  return rc;
}

int TRecordFile::ReadRecordLine(std::string& text, std::size_t limit) {
  text.clear();
  if (fd_ < 0) return 103;
  std::uint8_t byte = 0;
  bool any = false;
  while (text.size() < limit) {
    const std::uint64_t at = pos_;
    const int rc = ReadByte(byte);
    if (rc != 0) return any ? 0 : rc;
    any = true;
    byte ^= RecordKeyAt(static_cast<std::uint32_t>(at));
    if (byte == 13) {
      const std::uint64_t lfAt = pos_;
      std::uint8_t lf = 0;
      const std::uint8_t lfKey = RecordKeyAt(static_cast<std::uint32_t>(lfAt));
      if (ReadByte(lf) == 0 && static_cast<std::uint8_t>(lf ^ lfKey) != 10) {
        pos_ = lfAt;  // no LF after the CR: the byte starts the next line
      }
      return 0;
    }
    text += static_cast<char>(byte);
  }
  return 0;
}

}  // namespace mero
