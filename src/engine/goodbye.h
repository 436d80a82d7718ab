// The end of a lesson: FinishLesson (the :GOODBYE label, then GoodBye) and
// GoodBye (closing screens, the record steps, shutdown).
#pragma once

namespace mero {

// Cumulative counters from the performance data, :GOODBYE, then GoodBye.
[[noreturn]] void FinishLesson();

// Score summary when the student left early, :_GoodBye and :_ExitProgram,
// the record steps, then ShutdownProcedure.
[[noreturn]] void GoodBye();

}  // namespace mero
