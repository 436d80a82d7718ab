// The one run state of the program.
#include "engine/run_state.h"

namespace mero {

namespace {
TRunState gRunState;
}

TRunState& RunState() { return gRunState; }

void ResetRunState() { gRunState = TRunState{}; }

}  // namespace mero
