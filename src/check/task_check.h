// The tasks of :CONCEPTS checked as the good-bye builds them: a task without
// its .Groups label or with a bad range ends a run at its end, and a group
// that names a question the lesson does not have can never count as right.
#pragma once

#include "check/check_context.h"

namespace mero {

void CheckTasks(TCheckContext& ctx);

}  // namespace mero
