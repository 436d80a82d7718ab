// Why a class statistics file (.PET, .TSK) was not saved or not used, and the
// texts the run shows the student about it.
#pragma once

#include <string>

namespace mero {

enum class TFailedStep { Lock, Read, Write };

// The file concerned, the DOS code and the step that failed.
struct TDataFileFailure {
  std::string path;
  int code = 0;
  TFailedStep step = TFailedStep::Write;
};

// Tells failure what stopped a save (nothing when failure is null) and
// returns the code.
int Failed(TDataFileFailure* failure, const std::string& path, int code, TFailedStep step);

// "This run's class statistics were not saved: PERF.SEM is a link, which is
// never followed." (the file saved before stays as it was); what names the
// statistics ("class statistics", "task statistics").
std::string NotSavedText(const std::string& what, const TDataFileFailure& failure);

// A task file that names a task the exercise does not define (fault is the
// message naming it): kept aside under the name aside, the task statistics
// start afresh.
std::string DamagedTaskFileText(const std::string& path, const std::string& aside,
                                const std::string& fault);

// A baseline task file that names a task the exercise does not define: its
// figures are not used.
std::string UnusedBaselineText(const std::string& path, const std::string& fault);

}  // namespace mero
