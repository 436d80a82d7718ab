// --check: the exercises one after another in this one process.
#include "app/check_command.h"

#include <unistd.h>

#include <ostream>

#include "check/lesson_checker.h"
#include "console/cp437_utf8.h"
#include "exercise/text_helpers.h"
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
  TCheckReport::TTextConvert convert;
  if (isatty(STDOUT_FILENO)) convert = [](const std::string& text) { return Cp437ToUtf8(text); };
  report.Print(out, convert);
  out << "mero --check: " << CountNoun(report.Errors(), "error") << ", " << CountNoun(report.Warnings(), "warning")
      << " in " << CountNoun(static_cast<int>(exercises.size()), "exercise") << "\n";
  return report.Errors() > 0 ? 1 : 0;
}

}  // namespace mero
