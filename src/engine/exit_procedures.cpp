// ShutdownProcedure and the running of the exit procedure by a front end.
#include "engine/exit_procedures.h"

#include "engine/answer_record.h"
#include "engine/bridge.h"
#include "services/configuration.h"
#include "services/dialogs.h"
#include "services/fatal.h"
#include "exercise/hypertext.h"
#include "exercise/label_store.h"
#include "exercise/lesson_variables.h"

namespace mero {

void ShutdownProcedure() {
  if (HasBridge()) Bridge().StopFrontEnd();
  RegisterDialogs(nullptr);
  DoneConfiguration();
  ClearVariables();
  DoneHypertext();
  DoneLabelStore();
  // NormalEnd does not return, so any further disposal has to go above it.
  NormalEnd();
}

bool RunExitProcedure() {
  TBridge& bridge = Bridge();
  // The procedure is fetched before the call because it may replace the one in force, as GoodBye
  // does by setting nullptr.
  const ExitProcedure procedure = bridge.CurrentExitProcedure();
  if (procedure == nullptr || bridge.InsideExit()) return false;
  EndAnswerRecord();
  // GoodBye reads this flag to choose the score summary over the goodbye label, so it must be set
  // before the call.
  bridge.SetInsideExit(true);
  procedure();
  bridge.SetInsideExit(false);
  return true;
}

}  // namespace mero
