// Runs a piece of test code in a forked child process and gives its exit
// status, so that real separate processes share files and locks.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace mero::test {

// Starts one child per call of body(i), which gives the child's exit code.
inline std::vector<pid_t> StartChildren(int count, const std::function<int(int)>& body) {
  std::vector<pid_t> pids;
  for (int i = 0; i < count; ++i) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body(i));
    pids.push_back(pid);
  }
  return pids;
}

// The children's exit codes (-1 for a child that did not exit normally)
// once all have ended.
inline std::vector<int> WaitChildren(const std::vector<pid_t>& pids) {
  std::vector<int> codes;
  for (pid_t pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return codes;
}

inline std::vector<int> RunChildren(int count, const std::function<int(int)>& body) {
  return WaitChildren(StartChildren(count, body));
}

}  // namespace mero::test
