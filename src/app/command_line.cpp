// The program's own command-line options.
#include "app/command_line.h"

#include <cctype>

namespace mero {

namespace {

std::string Upper(std::string s) {
  for (auto& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool ParseSeed(const std::string& text, std::uint32_t& seed) {
  if (text.empty() || text.size() > 10) return false;
  std::uint64_t n = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  if (n > 0xFFFFFFFFull) return false;
  seed = static_cast<std::uint32_t>(n);
  return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, TCommandLine& out,
                      std::string& error) {
  out = TCommandLine{};
  auto value = [&](std::size_t& i, const std::string& option, std::string& into) {
    if (i + 1 >= args.size()) {
      error = "option " + option + " needs a value";
      return false;
    }
    into = args[++i];
    return true;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--console") {
      out.console = true;
    } else if (a == "--compile") {
      out.compile = true;
    } else if (a == "--seed") {
      std::string v;
      if (!value(i, a, v)) return false;
      if (!ParseSeed(v, out.seed)) {
        error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
        return false;
      }
      out.seedGiven = true;
    } else if (a == "--print") {
      if (!value(i, a, out.printLabel)) return false;
    } else if (a == "--print-file") {
      if (!value(i, a, out.printFile)) return false;
    } else if (a == "--read-records") {
      if (!value(i, a, out.readRecords)) return false;
    } else if (a == "--check") {
      out.check = true;
    } else if (a == "--report") {
      out.report = true;
    } else if (a == "--csv") {
      out.csv = true;
    } else if (a == "--record-answers") {
      if (!value(i, a, out.recordAnswers)) return false;
    } else if (Upper(a) == "-MERO") {
      out.engineArgs.push_back(a);
      if (i + 1 < args.size()) out.engineArgs.push_back(args[++i]);
    } else {
      if (a.rfind("--", 0) == 0) out.warnings.push_back("ignoring unknown option " + a);
      out.engineArgs.push_back(a);
      if (!a.empty() && a[0] != '-') out.exercises.push_back(a);
    }
  }
  return true;
}

std::string HelpText() {
  return "Usage: mero [options] EXERCISE...\n"
         "Runs the lesson EXERCISE (.TXT or .MTX), compiling it when needed.\n"
         "\n"
         "  -MERO DIR            configuration directory (also the environment variable MERO)\n"
         "  --console            line-mode front end even on a terminal\n"
         "  --compile            compile the named exercises now and exit\n"
         "  --seed N             seed of the random source, for reproducible question sets\n"
         "  --print LABEL        print the page LABEL of the exercises and exit\n"
         "  --print-file FILE    where --print writes (default '-', standard output)\n"
         "  --read-records FILE  print the header and the lines of a record file (STUDENT.DAT)\n"
         "  --check              check the exercises: errors and warnings as FILE:LINE, answer tests\n"
         "  --report [--csv]     item analysis of the exercise's class statistics (CSV with --csv)\n"
         "  --record-answers FILE  write the run's answers to FILE, for a replay in the console\n"
         "  --help, --version    this text; the program's version\n"
         "\n"
         "Parameters that begin with '-' and are not listed here are ignored.\n";
}

}  // namespace mero
