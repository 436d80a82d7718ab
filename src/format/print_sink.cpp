// Print output channels: an appended text file, a C stream, and a print
// command fed through a pipe (started directly, without a shell).
#include "format/print_sink.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "services/file_helpers.h"
#include "platform/text_file.h"

// Carries print lines to a text file, a C stream or the standard input of a started command.
// PrinterCommand chooses the command's words and OpenCommandPrintSink starts it on a pipe; the
// sink then owns the pipe's write end and the process until Close. The time Close waits for a
// command is one value shared by the whole run.
extern char** environ;

namespace mero {

namespace {

int CommandTimeoutMs();

class TFilePrintSink : public TPrintSink {
 public:
  TTextFile file;
  bool WriteLine(std::string_view text) override { return file.WriteLine(text) == 0; }
  bool Close() override { return file.Close() == 0; }
};

class TStreamPrintSink : public TPrintSink {
 public:
  explicit TStreamPrintSink(std::FILE* stream) : stream_(stream) {}
  bool WriteLine(std::string_view text) override {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream_);
    std::fwrite("\r\n", 1, 2, stream_);
    // The stream's error mark stays set after a failed write, so the two writes above need no
    // checks of their own.
    return std::ferror(stream_) == 0;
  }
  // The stream stays open for its owner; closing the sink only flushes it.
  bool Close() override { return std::fflush(stream_) == 0 && std::ferror(stream_) == 0; }

 private:
  std::FILE* stream_;
};

class TCommandPrintSink : public TPrintSink {
 public:
  TCommandPrintSink(int fd, pid_t pid) : fd_(fd), pid_(pid) {
    // A command that stops reading must not kill the program with SIGPIPE.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  // A sink dropped without Close must still collect the process and restore SIGPIPE; after a Close
  // this call changes nothing.
  ~TCommandPrintSink() override { Close(); }

  bool WriteLine(std::string_view text) override {
    return (text.empty() || WriteAll(text.data(), text.size())) && WriteAll("\r\n", 2);
  }

  bool Close() override {
    // Close sets pid_ to -1, so a second call only repeats the first result and does not close a
    // descriptor number that may be in use again.
    if (pid_ <= 0) return closed_ok_;
    ::close(fd_);
    int status = 0;
    // The pipe is closed before waiting because a command that reads to the end of its input would
    // otherwise not finish.
    pid_t got = WaitWithin(CommandTimeoutMs(), status);
    if (got == 0) {  // still running: a hung command must not hang the program
      ::kill(pid_, SIGKILL);
      // A killed process must still be collected or it stays a zombie; got then becomes -1 so that
      // the job counts as failed.
      do {
        got = ::waitpid(pid_, &status, 0);
      } while (got < 0 && errno == EINTR);
      got = -1;
    }
    pid_ = -1;
    sigaction(SIGPIPE, &saved_, nullptr);
    closed_ok_ = got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return closed_ok_;
  }

 private:
  bool WriteAll(const char* data, size_t count) {
    while (count > 0) {
      // A pipe may take only part of the data: if 100 of 300 bytes go out, the loop writes the
      // other 200.
      ssize_t n = ::write(fd_, data, count);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      data += n;
      count -= static_cast<size_t>(n);
    }
    return true;
  }

  // Waits for the command for up to ms milliseconds: its pid when it ended,
  // 0 when it is still running, -1 on an error.
  pid_t WaitWithin(int ms, int& status) {
    // Time is counted in polls: with ms at 25 the checks fall at 0, 10, 20 and 30, so the limit
    // rounds up to the next 10.
    for (int waited = 0;; waited += kPollMs) {
      pid_t got = ::waitpid(pid_, &status, WNOHANG);
      if (got < 0 && errno == EINTR) continue;
      if (got != 0 || waited >= ms) return got;
      ::usleep(kPollMs * 1000);
    }
  }

  static constexpr int kPollMs = 10;
  int fd_;
  pid_t pid_;
  bool closed_ok_ = false;
  struct sigaction saved_ {};
};

int& CommandTimeout() {
  static int ms = kDefaultPrintCommandTimeoutMs;
  return ms;
}

int CommandTimeoutMs() { return CommandTimeout(); }

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  // Directories can carry the execute permission too, hence the test for a regular file.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool FoundOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest(path);
  while (true) {
    size_t colon = rest.find(':');
    // An empty entry before a colon means the current directory: the middle one of
    // "/bin::/usr/bin" becomes ".".
    std::string candidate(colon == 0 ? std::string_view(".") : rest.substr(0, colon));
    candidate.append("/").append(name);
    if (IsExecutableFile(candidate)) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

// Quotes have no special meaning here, so an argument cannot contain a blank; "lp  -d x" gives
// "lp", "-d" and "x".
std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace

std::unique_ptr<TPrintSink> OpenFilePrintSink(const std::string& name, int& code) {
  auto sink = std::make_unique<TFilePrintSink>();
  code = OpenTextForAppend(sink->file, name);
  if (code != 0) return nullptr;
  return sink;
}

std::unique_ptr<TPrintSink> StreamPrintSink(std::FILE* stream) {
  return std::make_unique<TStreamPrintSink>(stream);
}

void SetPrintCommandTimeout(int ms) { CommandTimeout() = ms > 0 ? ms : kDefaultPrintCommandTimeoutMs; }

std::vector<std::string> PrinterCommand() {
  if (const char* setting = std::getenv("MERO_PRINTER")) {
    std::vector<std::string> command = SplitAtBlanks(setting);
    // A setting of blanks alone gives no words and falls through to the search for lp, then lpr.
    if (!command.empty()) return command;
  }
  for (const char* name : {"lp", "lpr"}) {
    if (FoundOnPath(name)) return {name};
  }
  return {};
}

std::unique_ptr<TPrintSink> OpenCommandPrintSink(const std::vector<std::string>& command) {
  if (command.empty()) return nullptr;
  int fds[2];
  // Close-on-exec keeps the write end out of the command, which would otherwise hold its own input
  // open and never see the end; the copy made on descriptor 0 stays open.
  if (::pipe2(fds, O_CLOEXEC) != 0) return nullptr;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  // The command's own messages must not disturb the screen.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // The pointers borrow the characters of command, which must stay unchanged until the spawn
  // returns.
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  // Depending on the platform, a command that cannot be run is reported here or ends with status
  // 127, which Close then counts as a failure.
  if (rc != 0) {
    ::close(fds[1]);
    return nullptr;
  }
  return std::make_unique<TCommandPrintSink>(fds[1], pid);
}

}  // namespace mero
