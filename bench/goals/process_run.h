// Runs a program as a child process and measures it: wall time to its end,
// time to its first output, and its peak resident memory.
#pragma once

#include <string>
#include <vector>

namespace mero::goals {

struct TRunPlan {
  std::vector<std::string> argv;  // argv[0] is the program's path
  std::string directory;          // working directory ("" keeps ours)
  std::string input = "/dev/null";
  bool watchOutput = false;  // time the first byte written to standard output
  // Started by a fresh copy of this program, which waits for it and passes
  // its peak memory on: a child of this (larger) process would count this
  // process's memory as its own. Costs an exec and a fork: not for timing.
  bool ownMemory = false;
};

struct TRunResult {
  double seconds = 0;        // from the start to the end of the child
  double firstOutput = 0;    // to its first output (watchOutput only)
  long peakKilobytes = 0;    // its largest resident set
  int status = -1;           // exit status, or 128 + signal
};

// Starts the program, waits for it and returns the figures. Standard output
// goes to /dev/null unless watched (then it is read and dropped); standard
// error always goes to /dev/null.
TRunResult RunProcess(const TRunPlan& plan);

// In main, before anything else: "--peak-of FILE PROGRAM ARGS..." runs the
// program, writes its peak memory in kilobytes to FILE and exits with its
// status (the launcher of ownMemory). Returns when argv is not such a call.
void RunIfLauncher(int argc, char** argv);

// System calls the program makes from its start until (and including) its
// first write to standard output, and in all. Zero when tracing is refused.
struct TSyscallCount {
  long toFirstOutput = 0;
  long total = 0;
};
TSyscallCount CountSyscalls(const TRunPlan& plan);

}  // namespace mero::goals
