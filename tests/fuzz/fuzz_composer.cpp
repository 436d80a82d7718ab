// Fuzz target of the page composer: each input line (up to 255 characters)
// is composed onto one page, against a small exercise whose labels include
// one another, with a few lesson variables set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exercise/hypertext.h"
#include "exercise/lesson_variables.h"
#include "exercise/page_composer.h"
#include "services/program_end.h"
#include "exercise/text_page.h"
#include "fuzz_support.h"

using namespace mero;

namespace {

constexpr char kExercise[] =
    ":DEF\r\nA contract\r\n is a promise.\r\n"
    ":DEF.HL\r\nPROMISE|:PROMISEDEF\r\n"
    ":SELF\r\nme |:SELF\r\n"
    ":LOOPA\r\na|:LOOPB\r\n:LOOPB\r\nb|:LOOPA\r\n"
    ":TWICE\r\n|:DEF|:DEF\r\n"
    ":VARS\r\n<NAME> and <NAME> and <SELFVAR>\r\n"
    ":EMPTY\r\n"
    ":PROMISEDEF\r\nA promise is a pledge.\r\n"
    ":GLOBAL.HL\r\nOffer/Acceptance|:DEF\r\n";

void OpenOnce() {
  static bool opened = false;
  if (opened) return;
  opened = true;
  fuzz::StartClean();
  const std::string path = fuzz::ScratchPath("COMPOSE.TXT");
  fuzz::WriteFile(path, reinterpret_cast<const std::uint8_t*>(kExercise), sizeof kExercise - 1);
  if (!FindAndOpenExerciseFile(path)) std::abort();
  InitHypertext();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 20000) return 0;
  OpenOnce();
  ResetTextSwitches();
  ClearVariables();
  SetVariable("NAME", "Ann|:DEF");
  SetVariable("SELFVAR", "<SELFVAR><SELFVAR>");
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  try {
    TTextPage page;
    int lines = 0;
    while (!rest.empty() && lines < 64) {
      const std::size_t cut = rest.find('\n');
      std::string_view line = rest.substr(0, cut).substr(0, 255);
      rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
      AddPageLine(page, line);
      if (lines == 0) ComposedText(line);
      ++lines;
    }
    FinishPage(page);
  } catch (const ProgramEnd&) {
    // A lesson fault found while composing ends the run with its message.
  }
  return 0;
}
