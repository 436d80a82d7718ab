// Child processes for the goal benchmarks: posix_spawn with redirected
// standard files, wait4 for the peak memory, and a ptrace counter of system
// calls.
#include "process_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace mero::goals {
namespace {

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The pointers lead into the strings of plan.argv, so the plan must outlive the result and stay
// unchanged. The closing null is the end mark that exec and posix_spawn need.
std::vector<char*> Argv(const TRunPlan& plan) {
  std::vector<char*> argv;
  for (const std::string& a : plan.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Exit code 3 gives 3, and death by signal 9 gives 137.
int StatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Standard input from plan.input, standard error to /dev/null, standard output
// to outFd (or /dev/null when outFd < 0), in the child.
void RedirectInChild(const TRunPlan& plan, int outFd) {
  const int in = open(plan.input.c_str(), O_RDONLY);
  const int null = open("/dev/null", O_WRONLY);
  // The forked child leaves by _exit, so it neither runs the parent's exit handlers nor flushes
  // its copies of the parent's stdio buffers.
  if (in < 0 || null < 0) _exit(126);
  dup2(in, 0);
  dup2(outFd >= 0 ? outFd : null, 1);
  dup2(null, 2);
  // The directory changes after the input is opened, so a relative input path is resolved from the
  // parent's directory.
  if (!plan.directory.empty() && chdir(plan.directory.c_str()) != 0) _exit(126);
}

}  // namespace

void RunIfLauncher(int argc, char** argv) {
  // The words are this program, --peak-of, the file and the program to run, so fewer than four
  // cannot be a launcher call.
  if (argc < 4 || std::string(argv[1]) != "--peak-of") return;
  pid_t pid = -1;
  // argv + 3 can be passed on as it is, since main's argv already ends with a null pointer.
  if (posix_spawn(&pid, argv[3], nullptr, nullptr, argv + 3, environ) != 0) _exit(127);
  int status = 0;
  struct rusage usage {};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (std::FILE* f = std::fopen(argv[2], "w")) {
    std::fprintf(f, "%ld\n", usage.ru_maxrss);
    std::fclose(f);
  }
  // A death by signal 9 leaves here as exit code 137, so RunProcess reports the same status with
  // or without the launcher.
  _exit(StatusOf(status));
}

TRunResult RunProcess(const TRunPlan& plan) {
  TRunResult result;
  int pipeFds[2] = {-1, -1};
  // Close-on-exec keeps the pipe's own descriptors out of the program. The copy that dup2 makes on
  // descriptor 1 stays open.
  if (plan.watchOutput && pipe2(pipeFds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, plan.input.c_str(), O_RDONLY, 0);
  if (plan.watchOutput) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // File actions run in the order they were added, so the input path is resolved before the
  // directory changes. A relative program path is looked up after it.
  if (!plan.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, plan.directory.c_str());
  std::vector<std::string> launched = plan.argv;
  char peakFile[] = "/tmp/mero-goals-peak-XXXXXX";
  if (plan.ownMemory) {
    const int fd = mkstemp(peakFile);
    if (fd >= 0) close(fd);
    // The command becomes this program, --peak-of, the temporary file and then the plan's own
    // words, which is the form RunIfLauncher expects.
    launched.insert(launched.begin(), {"/proc/self/exe", "--peak-of", peakFile});
  }
  TRunPlan run = plan;
  run.argv = launched;
  std::vector<char*> argv = Argv(run);
  const double start = Now();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to close its write end, or the read loop below would never see the end of the
  // output.
  if (plan.watchOutput) close(pipeFds[1]);
  if (spawned != 0) {
    if (plan.watchOutput) close(pipeFds[0]);
    return result;
  }
  if (plan.watchOutput) {
    char buf[65536];
    bool first = true;
    // Reading goes on after the first output so that the child does not block on a full pipe. With
    // no output at all, firstOutput stays 0.
    for (;;) {
      const ssize_t n = read(pipeFds[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      if (first) result.firstOutput = Now() - start;
      first = false;
    }
    close(pipeFds[0]);
  }
  int status = 0;
  struct rusage usage {};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.seconds = Now() - start;
  result.peakKilobytes = usage.ru_maxrss;
  result.status = StatusOf(status);
  if (plan.ownMemory) {
    if (std::FILE* f = std::fopen(peakFile, "r")) {
      // The file was created empty, so if the launcher could not start the program there is no
      // number to read and the peak is 0.
      if (std::fscanf(f, "%ld", &result.peakKilobytes) != 1) result.peakKilobytes = 0;
      std::fclose(f);
    }
    unlink(peakFile);
  }
  return result;
}

TSyscallCount CountSyscalls(const TRunPlan& plan) {
  TSyscallCount count;
  const pid_t pid = fork();
  if (pid < 0) return count;
  if (pid == 0) {
    RedirectInChild(plan, -1);
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(125);
    // The child stops itself before execve, which gives the parent time to set the trace options.
    raise(SIGSTOP);
    std::vector<char*> argv = Argv(plan);
    execve(argv[0], argv.data(), environ);
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFSTOPPED(status)) return count;
  // TRACESYSGOOD adds 0x80 to the signal number of system call stops, which tells them from a
  // plain SIGTRAP. EXITKILL ends the child if this process dies.
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  bool seenExec = false;
  bool wrote = false;
  for (;;) {
    if (ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr) != 0) break;
    if (waitpid(pid, &status, 0) < 0) break;
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80)) continue;
    struct __ptrace_syscall_info info {};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info) <= 0) continue;
    // A system call stops the child twice, on entry and on exit. Counting entries alone counts it
    // once.
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY) continue;
    // Counting starts with the program's own execve, as a tracer shows it.
    if (!seenExec) {
      if (info.entry.nr != SYS_execve) continue;
      seenExec = true;
    }
    ++count.total;
    // The count goes up before wrote is set, so the write itself is included: execve, brk, write
    // to 1 gives 3.
    if (!wrote) ++count.toFirstOutput;
    if (info.entry.nr == SYS_write && info.entry.args[0] == 1) wrote = true;
  }
  // Collects a child that is still unreaped when the loop ends. If it is already gone, waitpid
  // fails at once.
  while (waitpid(pid, &status, 0) > 0) {
  }
  if (!wrote) count.toFirstOutput = count.total;
  return count;
}

}  // namespace mero::goals
