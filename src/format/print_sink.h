// Where printed lines go: a text file (appended to), the print command's
// standard input, or the program's standard output.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mero {

// One print job's output channel. Each write is one line; the sink adds the
// CR LF. Results are false once a write or the close has failed.
class TPrintSink {
 public:
  virtual ~TPrintSink() = default;
  virtual bool WriteLine(std::string_view text) = 0;
  virtual bool Close() = 0;
};

// Opens name with OpenTextForAppend (a missing file is created, an existing
// one extended after the .$$$ test). Returns null and sets code when that fails.
std::unique_ptr<TPrintSink> OpenFilePrintSink(const std::string& name, int& code);

// Writes to a C stream that stays open (standard output for "-"); Close flushes.
std::unique_ptr<TPrintSink> StreamPrintSink(std::FILE* stream);

// The print command: MERO_PRINTER when set (split at blanks into the program
// and its arguments, never given to a shell), else lp, else lpr, whichever is
// found on the PATH. Empty when there is none.
std::vector<std::string> PrinterCommand();

// Starts the command with a pipe to its standard input (its own output goes
// to /dev/null). Returns null when the command is empty or cannot be started.
// Close waits for it; a non-zero exit status counts as a failure, and so does
// a command still running after the timeout, which is then killed.
std::unique_ptr<TPrintSink> OpenCommandPrintSink(const std::vector<std::string>& command);

inline constexpr int kDefaultPrintCommandTimeoutMs = 60000;
// How long Close waits for the command; 0 or less restores the default.
void SetPrintCommandTimeout(int ms);

}  // namespace mero
