// The run's print settings.
#include "format/print_settings.h"

namespace mero {

TPrintSettings& PrintSettings() {
  static TPrintSettings settings;
  return settings;
}

void InitPrintSettings() { PrintSettings() = TPrintSettings{}; }

void SetPrintFileName(TPrintSettings& settings, const std::string& name) {
  settings.fileName = name.substr(0, kPrintFileNameMax);
}

}  // namespace mero
