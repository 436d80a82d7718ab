// Runs the built program in a child process on a site directory as a student
// would (answers on standard input, the console transcript and messages
// captured), optionally on a failing disk (faults injected by the preload
// library of tests/fault/), under a file-size limit, or as another account.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "records/temp_dir.h"

extern char** environ;

namespace mero::test {

// A lesson with one recorded question in one task, the student list, the
// answers of a run (anonymous, or registered as Anna), and the site around
// it: MEROCONF, QELTEXT and a DATA directory.
inline constexpr const char* kRecordedLesson =
    ":ExerciseName\r\nRUNS\r\n:ExerciseVersion\r\n2.0\r\n:title\r\nRuns\r\n"
    ":CONCEPTS\r\nWater\r\n:WATER.Groups\r\nQ1\r\n"
    ":INTRO\r\nHello\r\n:Q1\r\nIs water wet?\r\n:Q1.Y!\r\nRight.\r\n:Q1.N\r\nNo.\r\n"
    ":Q1.NEXTQUESTION\r\nGOODBYE\r\n:GOODBYE\r\nBye.\r\n";
inline constexpr const char* kStudentList = ":Group RUNS\r\nClass A|:CLASSA|\r\n:CLASSA\r\nAnna|\r\n";
inline constexpr const char* kAnonymousAnswers = "\n\n\nY\n\n\n\n\n\n\n\n\n\n";
// Title, organisation page, group 1, Anna, proceed; then the lesson.
inline constexpr const char* kAnnaAnswers = "\n\n2\n1\n1\n\nY\n\n\n\n\n\n\n\n\n\n";

struct MeroRun {
  std::string directory;          // its current directory
  std::vector<std::string> args;  // after the program's name
  std::string input;              // standard input
  std::string faults;             // MERO_FAULTS for the preload library; "" = none
  rlim_t fileSizeLimit = RLIM_INFINITY;
  bool switchIds = false;         // run as uid/gid with these groups (needs root)
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> groups;
  mode_t umask = 022;
};

struct MeroResult {
  int exitCode = -1;  // -1 when it did not exit normally
  int signal = 0;     // the signal that ended it, 0 when none
  std::string out;
  std::string err;
};

inline std::string ReadAll(int fd) {
  std::string text;
  char buf[4096];
  lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  return text;
}

// A file of its own for each stream, removed at once (the descriptor stays).
inline int ScratchFile() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mero-run-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd >= 0) unlink(pattern.c_str());
  return fd;
}

inline MeroResult RunMero(const MeroRun& run) {
  MeroResult result;
  const int in = ScratchFile();
  const int out = ScratchFile();
  const int err = ScratchFile();
  if (in < 0 || out < 0 || err < 0) return result;
  if (::write(in, run.input.data(), run.input.size()) != static_cast<ssize_t>(run.input.size())) return result;
  lseek(in, 0, SEEK_SET);

  std::vector<std::string> env;
  std::string asan = "ASAN_OPTIONS=verify_asan_link_order=0";
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string var = *e;
    if (var.starts_with("MERO=") || var.starts_with("MERO_FAULTS=") || var.starts_with("LD_PRELOAD=")) continue;
    if (var.starts_with("ASAN_OPTIONS=")) {
      asan = var + ":verify_asan_link_order=0";
      continue;
    }
    env.push_back(var);
  }
  env.push_back(asan);
  if (!run.faults.empty()) {
    env.push_back(std::string("LD_PRELOAD=") + MERO_FAULT_SHIM);
    env.push_back("MERO_FAULTS=" + run.faults);
  }
  std::vector<char*> envp;
  for (std::string& var : env) envp.push_back(var.data());
  envp.push_back(nullptr);
  std::vector<std::string> args{MERO_BINARY};
  args.insert(args.end(), run.args.begin(), run.args.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    umask(run.umask);
    if (run.fileSizeLimit != RLIM_INFINITY) {
      const struct rlimit limit {run.fileSizeLimit, run.fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    }
    if (run.switchIds) {
      if (setgroups(run.groups.size(), run.groups.data()) != 0 || setgid(run.gid) != 0 ||
          setuid(run.uid) != 0) {
        _exit(125);
      }
    }
    if (chdir(run.directory.c_str()) != 0) _exit(126);
    execve(MERO_BINARY, argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.out = ReadAll(out);
  result.err = ReadAll(err);
  close(in);
  close(out);
  close(err);
  return result;
}

// A site directory for RunMero: the lesson (compiled once), MEROCONF with the
// site code SITE9, QELTEXT, and DATA/ (the data directory); with students,
// the student list too.
class MeroSite {
 public:
  explicit MeroSite(bool students = false) {
    WriteFile(dir.File("RUNS.TXT"), kRecordedLesson);
    if (students) WriteFile(dir.File("STUDENT.TXT"), kStudentList);
    WriteFile(dir.File("MEROCONF"), "SITE9\r\n");
    std::filesystem::copy_file(std::string(MERO_LESSONS) + "/QELTEXT.TXT", dir.File("QELTEXT.TXT"));
    std::filesystem::create_directory(dir.File("DATA"));
    MeroRun compile;
    compile.directory = dir.Dir();
    compile.args = {"-MERO", dir.Dir(), "--compile", "RUNS.TXT", "QELTEXT.TXT"};
    if (students) compile.args.push_back("STUDENT.TXT");
    compiled = RunMero(compile).exitCode == 0;
  }

  // A run answering Q1 right (registered as Anna when there are students).
  MeroRun Planned(const std::string& faults = "", rlim_t fileSizeLimit = RLIM_INFINITY) const {
    MeroRun run;
    run.directory = dir.Dir();
    run.args = {"-MERO", dir.Dir(), "--console", "RUNS.TXT"};
    run.input = std::filesystem::exists(dir.File("STUDENT.TXT")) ? kAnnaAnswers : kAnonymousAnswers;
    run.faults = faults;
    run.fileSizeLimit = fileSizeLimit;
    return run;
  }
  MeroResult Run(const std::string& faults = "", rlim_t fileSizeLimit = RLIM_INFINITY) const {
    return RunMero(Planned(faults, fileSizeLimit));
  }

  std::string Data(const std::string& name) const { return dir.File("DATA/" + name); }

  TempDir dir;
  bool compiled = false;
};

}  // namespace mero::test
