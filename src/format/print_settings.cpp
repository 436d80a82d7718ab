// The run's print settings.
#include "format/print_settings.h"

#include <cstdio>

#include "platform/locale_charset.h"
#include "platform/process_env.h"

namespace mero {

// Keeps one settings object for the whole run, made with its defaults on first use and handed out
// by reference, so later callers see earlier changes.
TPrintSettings& PrintSettings() {
  static TPrintSettings settings;
  return settings;
}

// This also clears the file name and puts the charset back to code page 437, so a charset from the
// environment must be set afterwards.
void InitPrintSettings() { PrintSettings() = TPrintSettings{}; }

TCharset PrintCharsetForEnvironment() {
  const std::string setting = EnvironmentValue("MERO_PRINT_ENCODING");
  if (const auto named = CharsetNamed(setting)) return *named;
  if (!setting.empty()) {
    std::fprintf(stderr, "mero: MERO_PRINT_ENCODING '%s' is not cp437, utf-8 or ascii; "
                         "printing in the locale's charset\n", setting.c_str());
  }
  return LocaleCharset();
}

void SetPrintFileName(TPrintSettings& settings, const std::string& name) {
  settings.fileName = name.substr(0, kPrintFileNameMax);
}

}  // namespace mero
