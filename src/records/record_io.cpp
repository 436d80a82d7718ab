// DOS result codes, the writable-directory probe and whole-file locks.
#include "records/record_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

namespace mero {

// Probes directories and locks open files for the record code, reporting failures as DOS result
// codes. ProbeBeside and LockWholeFile pass the errno of a failed call through DosCodeOfErrno,
// where an error without a case of its own becomes 5.
int DosCodeOfErrno(int error) {
  switch (error) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR: return 5;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return 101;
    case EROFS: return 150;
    case EAGAIN:
    case ETXTBSY: return 162;
    case EIO: return 100;
    default: return 5;
  }
}

int ProbeBeside(const std::string& path) {
  std::string probe = path;
  const auto slash = probe.find_last_of('/');
  const auto dot = probe.find_last_of('.');
  // Only a dot after the last slash starts an extension: "a.b/file" is probed as "a.b/file.$$$",
  // not "a.$$$".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    probe.erase(dot);
  }
  probe += ".$$$";
  // O_EXCL keeps the probe from opening, and then erasing, a file already there.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return DosCodeOfErrno(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return 0;
}

int LockWholeFile(int fd) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  std::minstd_rand pause(static_cast<unsigned>(::getpid()));
  while (true) {
    // Zeroed start and length mean from byte 0 to the end however far the file grows; l_pid must
    // also be 0 for this kind of lock.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return DosCodeOfErrno(errno);
    if (Clock::now() >= deadline) return 162;
    // Waits 5 to 44 ms; seeding by process id keeps waiting processes from retrying in step.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + pause() % 40));
  }
}

void UnlockWholeFile(int fd) {
  struct flock lock {};
  lock.l_type = F_UNLCK;
  lock.l_whence = SEEK_SET;
  ::fcntl(fd, F_OFD_SETLK, &lock);
}

}  // namespace mero
