// The author's command --print.
#include "app/print_command.h"

#include <cctype>
#include <iostream>

#include "engine/run_reset.h"
#include "engine/startup.h"
#include "engine/variable_tags.h"
#include "services/configuration.h"
#include "services/fatal.h"
#include "exercise/hypertext.h"
#include "exercise/label_store.h"
#include "exercise/lesson_variables.h"
#include "exercise/page_composer.h"
#include "exercise/text_helpers.h"
#include "format/print_output.h"
#include "format/print_settings.h"
#include "format/print_text.h"
#include "platform/charset.h"
#include "platform/locale_charset.h"

namespace mero {

int PrintLabelCommand(const std::string& label, const std::string& printFile,
                      const std::vector<std::string>& engineArgs) {
  ResetRun();
  InitConfiguration(engineArgs);
  InitPrintSettings();
  PrintSettings().charset = PrintCharsetForEnvironment();
  // The standard screens are optional here: a page may include them.
  FindAndOpenExerciseFile("QELText");
  // The exercises and the parts their :TEXTFILES name, as a run opens them.
  OpenExercises(engineArgs);
  SetDefaultVariables();

  // A label typed in UTF-8 names the code page 437 label of the lesson.
  std::string name = OutsideToCp437(label);
  if (name.empty() || name[0] != ':') name = ":" + name;
  if (!LabelExists(name)) {
    std::cerr << "mero: label " << Cp437ToCharset(name, LocaleCharset()) << " not found in the exercises\n";
    return 1;
  }
  const auto page = ComposePage("", UpperCase(name));
  std::string why;
  const bool ok = PrintBufferTo(*page, PrintSettings(), printFile, page->Title(), &why);
  DoneHypertext();
  DoneLabelStore();
  if (!ok) {
    if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    std::cerr << "mero: " << kPrintErrorMessage << " " << why << ".\n";
    return 1;
  }
  return 0;
}

}  // namespace mero
