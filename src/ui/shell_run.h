// The DOS Shell on POSIX: the user's shell run with the terminal handed over
// to it, the desktop drawn again and the current directory kept.
#pragma once

#include <ostream>
#include <string>

namespace mero {

class TBaseApp;

// The program the shell command runs: SHELL when set and not empty, else /bin/sh.
std::string ShellProgram();

struct TShellRun {
  bool started = false;
  int status = 0;  // the shell's exit status (128 + the signal when a signal ended it)
  int error = 0;   // errno when it could not be started
};
// Runs program (a path, or a name looked up on the PATH) with no arguments
// and waits for it. Meanwhile the program itself ignores the terminal's
// interrupt and quit keys, which reach the shell with their usual effect.
TShellRun RunShellProgram(const std::string& program);

// Suspends the terminal, writes "Type exit to return..." on console, runs
// ShellProgram(), takes the terminal back (everything is drawn again) and
// returns to the current directory it had before. A shell that cannot be
// started is reported in an error box.
void DosShell(TBaseApp& app, std::ostream& console);

}  // namespace mero
