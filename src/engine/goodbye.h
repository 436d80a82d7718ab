// The end of a lesson: FinishLesson (the :GOODBYE label, then GoodBye) and
// GoodBye (closing screens, the record steps, shutdown).
#pragma once

namespace mero {

// Cumulative counters from the performance data, :GOODBYE, then GoodBye.
[[noreturn]] void FinishLesson();

// Score summary when the student left early, :_GoodBye and :_ExitProgram,
// the record steps, then ShutdownProcedure.
[[noreturn]] void GoodBye();

// Before a lesson error ends the run: the records of a run that has loaded
// them (statistics, tasks, usage log, student line) are kept as on an early
// exit, without the closing screens and report pages. Does nothing when they
// are not loaded or already kept; a fault while keeping them is passed over.
void KeepRecordsBeforeError();

}  // namespace mero
