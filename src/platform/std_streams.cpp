// Terminal and same-file tests of the standard streams, and closed ones held.
#include "platform/std_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace mero {

void HoldClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is this one, as those below it are open.
    const int held = open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) close(held);
  }
}

bool IsTerminal(int fd) { return isatty(fd) != 0; }

bool SameOpenFile(int a, int b) {
  struct stat sa {}, sb {};
  if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool RepeatEndMessageOnStderr() {
  return !IsTerminal(STDOUT_FILENO) && !SameOpenFile(STDOUT_FILENO, STDERR_FILENO);
}

void BufferStandardStreams(bool outputIsTerminal, bool inputIsTerminal) {
  static char output[BUFSIZ];
  static char input[BUFSIZ];
  std::setvbuf(stdout, output, outputIsTerminal ? _IOLBF : _IOFBF, sizeof output);
  std::setvbuf(stdin, input, inputIsTerminal ? _IOLBF : _IOFBF, sizeof input);
}

}  // namespace mero
