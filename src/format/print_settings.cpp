// The run's print settings.
#include "format/print_settings.h"

#include "platform/locale_charset.h"
#include "platform/process_env.h"

namespace mero {

TPrintSettings& PrintSettings() {
  static TPrintSettings settings;
  return settings;
}

void InitPrintSettings() { PrintSettings() = TPrintSettings{}; }

TCharset PrintCharsetForEnvironment() {
  if (const auto named = CharsetNamed(EnvironmentValue("MERO_PRINT_ENCODING"))) return *named;
  return LocaleCharset();
}

void SetPrintFileName(TPrintSettings& settings, const std::string& name) {
  settings.fileName = name.substr(0, kPrintFileNameMax);
}

}  // namespace mero
