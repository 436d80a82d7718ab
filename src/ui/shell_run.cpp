// Running the user's shell for the DOS Shell command.
#include "ui/shell_run.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/directory_cache.h"
#include "tui/message_box.h"
#include "ui/lesson_app.h"

// Hands the terminal to a child shell and takes it back. DosShell notes the directory and the
// shell, suspends the application, lets RunShellProgram spawn and wait, and resumes before it
// reports a failure. The outcome travels in TShellRun, where error is meaningful only if started
// is false.
extern char** environ;

namespace mero {

namespace {

constexpr const char* kDefaultShell = "/bin/sh";

// The keyboard signals ignored while the shell runs, restored afterwards.
class IgnoredKeyboardSignals {
 public:
  IgnoredKeyboardSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInt_);
    sigaction(SIGQUIT, &ignore, &savedQuit_);
  }
  // Runs on every return from RunShellProgram, so a failed start also gives the program its own
  // signal handling back.
  ~IgnoredKeyboardSignals() {
    sigaction(SIGINT, &savedInt_, nullptr);
    sigaction(SIGQUIT, &savedQuit_, nullptr);
  }
  IgnoredKeyboardSignals(const IgnoredKeyboardSignals&) = delete;
  IgnoredKeyboardSignals& operator=(const IgnoredKeyboardSignals&) = delete;

 private:
  struct sigaction savedInt_ {};
  struct sigaction savedQuit_ {};
};

std::string CurrentDirectory() {
  std::vector<char> buf(4096);
  while (getcwd(buf.data(), buf.size()) == nullptr) {
    // The buffer doubles from 4096 bytes while the path does not fit, up to 2 MiB. Any other
    // failure gives an empty string, which makes DosShell skip the chdir.
    if (errno != ERANGE || buf.size() > (1u << 20)) return {};
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

}  // namespace

std::string ShellProgram() {
  const char* shell = std::getenv("SHELL");
  if (shell == nullptr || *shell == '\0') return kDefaultShell;
  return shell;
}

TShellRun RunShellProgram(const std::string& program) {
  TShellRun run;
  IgnoredKeyboardSignals ignored;
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The shell starts with the usual signal dispositions and an empty mask.
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigemptyset(&none);
  // Ignored signals stay ignored across exec, so without this the shell would inherit SIG_IGN from
  // the guard above.
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  // The two attributes take effect only when their flags are set.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};
  pid_t pid = 0;
  const bool byPath = program.find('/') != std::string::npos;
  const int rc = byPath ? posix_spawn(&pid, program.c_str(), nullptr, &attr, argv, environ)
                        : posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns the error number itself and does not report through errno.
  if (rc != 0) {
    run.error = rc;
    return run;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal may interrupt the wait while the shell still runs, so it is simply repeated.
    if (errno == EINTR) continue;
    run.error = errno;
    return run;
  }
  run.started = true;
  // An exit with 3 gives 3; an end by signal 9 gives 137.
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) run.status = 128 + WTERMSIG(status);
  return run;
}

void DosShell(TBaseApp& app, std::ostream& console) {
  std::string directory = CurrentDirectory();
  const std::string program = ShellProgram();
  app.Suspend();
  console << "Type exit to return..." << std::endl;
  const TShellRun run = RunShellProgram(program);
  app.Resume();
  // Whatever was done in the shell, the directories are looked at afresh.
  ForgetDirectoryFacts();
  // A directory that went away meanwhile leaves the program where it is.
  if (!directory.empty() && chdir(directory.c_str()) != 0) directory.clear();
  // A shell that ran and ended with a nonzero status is not treated as an error.
  if (run.started) return;
  app.ReleaseRedraw();
  tui::MessageBox("The shell " + program + " could not be started: " + std::strerror(run.error) + ".",
                  tui::mfError | tui::mfOKButton);
}

}  // namespace mero
