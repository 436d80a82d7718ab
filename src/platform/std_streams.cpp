// Terminal and same-file tests of the standard streams.
#include "platform/std_streams.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace mero {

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
