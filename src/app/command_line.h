// The program's own command-line options, taken out of the parameters before
// the rest (exercise names, -MERO DIR, DOS-style switches) go to the engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mero {

struct TCommandLine {
  bool help = false;
  bool version = false;
  bool console = false;       // --console: line mode even on a terminal
  bool compile = false;       // --compile: compile the exercises and exit
  bool seedGiven = false;
  std::uint32_t seed = 0;     // --seed N
  std::string printLabel;     // --print LABEL
  std::string printFile = "-";  // --print-file FILE ("-" is standard output)
  bool printFileGiven = false;
  std::string readRecords;    // --read-records FILE
  bool check = false;         // --check: check the exercises as an author's linter
  bool report = false;        // --report: item analysis of the class statistics
  bool csv = false;           // --csv: the report as CSV
  std::string recordAnswers;  // --record-answers FILE
  // What the engine sees: every parameter but the options above, in order.
  std::vector<std::string> engineArgs;
  // Exercise names among engineArgs (not -MERO, its value, or '-' switches).
  std::vector<std::string> exercises;
};

// False with a message for an unknown "--" option ("unknown option
// '--bogus'") or a malformed one (a missing, unwanted or bad value). An
// option's value follows it as the next word or after '=' (--seed=42); words
// after "--" are not options. --csv without --report, --print-file without
// --print, two commands (--compile, --check, --report, --print,
// --read-records) together and --record-answers with one are refused too.
// Words with a single '-' are DOS-style switches the engine skips, except
// -MERO (with its directory) and -h.
bool ParseCommandLine(const std::vector<std::string>& args, TCommandLine& out,
                      std::string& error);

std::string HelpText();

}  // namespace mero
