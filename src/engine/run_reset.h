// The one call that puts the run-wide state of the engine and the exercise
// layer back to its start, so that one process can load lesson after lesson
// (the run set-up, the checker, tests).
#pragma once

namespace mero {

// Error reporting (program state, exercise identity, random seed from the
// clock, freeze counter, busy indicator, pending I/O result), an empty label
// store and hypertext dictionary, no lesson variables, a fresh run state,
// question context and maximum points, empty answer variables and free-answer
// echo, no lesson fault, exact capitals off. The configuration, the
// registered bridge, dialogs and record keeper are not touched: they are set
// from outside.
void ResetRun();

}  // namespace mero
