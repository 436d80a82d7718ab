// --check: the exercises one after another in this one process.
#include "app/check_command.h"

#include <ostream>

#include "check/lesson_checker.h"
#include "exercise/text_helpers.h"
#include "platform/charset.h"
#include "platform/locale_charset.h"
#include "platform/process_env.h"

namespace mero {

int CheckCommand(const std::vector<std::string>& exercises, const std::vector<std::string>& engineArgs,
                 std::ostream& out, std::ostream& err) {
  if (exercises.empty()) {
    err << "mero: --check needs the name of at least one exercise\n";
    return 2;
  }
  TConfigurationInput config;
  config.args = engineArgs;
  config.meroVariable = EnvironmentValue("MERO");
  TCheckReport report;
  for (const std::string& name : exercises) CheckExercise(name, config, report);
  // Findings quote the lesson's text: written in the locale's charset, as
  // the console writes; the paths are the names on disk.
  const TCharset charset = LocaleCharset();
  report.Print(out, [charset](const std::string& text) { return Cp437ToCharset(text, charset); });
  out << "mero --check: " << CountNoun(report.Errors(), "error") << ", " << CountNoun(report.Warnings(), "warning")
      << " in " << CountNoun(static_cast<int>(exercises.size()), "exercise") << "\n";
  return report.Errors() > 0 ? 1 : 0;
}

}  // namespace mero
