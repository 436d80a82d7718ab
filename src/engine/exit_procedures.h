// The exit procedures and how a front end runs the one in force when the
// student ends the main wait (Exit Program, end of input).
#pragma once

namespace mero {

// Disposes the front end and the run's modules and ends the program normally
// (exit code 0).
[[noreturn]] void ShutdownProcedure();

// Runs the exit procedure in force with the inside-exit flag set, then clears
// the flag. False when no exit procedure is in force or one is already
// running (the front end then treats the end of the wait as Enter).
bool RunExitProcedure();

}  // namespace mero
