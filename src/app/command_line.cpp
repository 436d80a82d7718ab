// The program's own command-line options.
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace mero {

namespace {

// Changes the ASCII letters a to z only, whatever the locale; other bytes, such as those of UTF-8
// names, pass through as they are.
std::string Upper(std::string s) {
  for (auto& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Takes decimal digits only, so a sign, a space or an empty text fails. The limit of 10 characters
// keeps the sum far below the 64-bit range, and the range test then decides: 4294967295 passes,
// 4294967296 has the same length and is refused. seed is written only on success.
bool ParseSeed(const std::string& text, std::uint32_t& seed) {
  if (text.empty() || text.size() > 10) return false;
  std::uint64_t n = 0;
  for (char c : text) {
    // The cast matters because isdigit is undefined for negative values, which a plain char above
    // 127 can be.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  if (n > 0xFFFFFFFFull) return false;
  seed = static_cast<std::uint32_t>(n);
  return true;
}

// One option of the program's own: its name, the name of its value (empty
// for a switch), its line in --help and what it sets.
struct TOption {
  std::string_view name;
  // Decides how ParseCommandLine reads the option: when empty, a value after '=' is refused;
  // otherwise a value is required. HelpText prints it after the name.
  std::string_view valueName;
  std::string_view help;
  // Returns false with error set when the value is bad. The switches return the flag they have
  // just assigned, which is true and so also reports success. The lambdas capture nothing, which
  // lets them convert to plain function pointers in a constexpr table.
  bool (*apply)(TCommandLine& out, const std::string& value, std::string& error);
};

// Every option the program knows, in the order --help lists them. An option
// added later gets a row here and is known, parsed and listed at once.
constexpr TOption kOptions[] = {
    {"--console", "", "line-mode front end even on a terminal",
     [](TCommandLine& out, const std::string&, std::string&) { return out.console = true; }},
    {"--compile", "", "compile the named exercises now and exit",
     [](TCommandLine& out, const std::string&, std::string&) { return out.compile = true; }},
    {"--seed", "N", "seed of the random source, for reproducible question sets",
     [](TCommandLine& out, const std::string& value, std::string& error) {
       if (!ParseSeed(value, out.seed)) {
         error = "--seed needs a whole number from 0 to 4294967295, not '" + value + "'";
         return false;
       }
       // seedGiven tells --seed 0 apart from no seed at all, since 0 is also the default.
       return out.seedGiven = true;
     }},
    {"--print", "LABEL", "print the page LABEL of the exercises and exit",
     [](TCommandLine& out, const std::string& value, std::string&) {
       out.printLabel = value;
       return true;
     }},
    {"--print-file", "FILE", "where --print writes: '-' (the default) is standard output",
     [](TCommandLine& out, const std::string& value, std::string&) {
       out.printFile = value;
       // The flag is needed because '-' is also the default: --print-file - without --print can
       // still be noticed and refused.
       return out.printFileGiven = true;
     }},
    {"--read-records", "FILE", "print the header and the lines of a record file (STUDENT.DAT)",
     [](TCommandLine& out, const std::string& value, std::string&) {
       out.readRecords = value;
       return true;
     }},
    {"--check", "", "check the exercises: errors and warnings as FILE:LINE, answer tests",
     [](TCommandLine& out, const std::string&, std::string&) { return out.check = true; }},
    {"--report", "", "item analysis of the exercise's class statistics",
     [](TCommandLine& out, const std::string&, std::string&) { return out.report = true; }},
    {"--csv", "", "with --report: the analysis as CSV",
     [](TCommandLine& out, const std::string&, std::string&) { return out.csv = true; }},
    {"--record-answers", "FILE", "write the run's answers to FILE, for a replay in the console",
     [](TCommandLine& out, const std::string& value, std::string&) {
       out.recordAnswers = value;
       return true;
     }},
    {"--help", "", "this text",
     [](TCommandLine& out, const std::string&, std::string&) { return out.help = true; }},
    {"--version", "", "the program's version",
     [](TCommandLine& out, const std::string&, std::string&) { return out.version = true; }},
};

// Matches the whole name exactly, with no abbreviations and no change of case. The pointer goes
// into the static table, so it stays valid.
const TOption* FindOption(std::string_view name) {
  for (const TOption& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

// Works in two stages: the loop sorts each word into an option, an engine parameter or an
// exercise, and the checks on combinations run only once all words are read, so the order of the
// options does not matter. After a false return, out may be partly filled.
bool ParseCommandLine(const std::vector<std::string>& args, TCommandLine& out,
                      std::string& error) {
  out = TCommandLine{};
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!optionsEnded && a == "--") {
      // The '--' itself is dropped and does not reach the engine. A second one is an ordinary word
      // and is passed on.
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && a.rfind("--", 0) == 0) {
      // --name or --name=value
      const std::size_t equals = a.find('=');
      // Without an '=' equals is npos and substr takes the whole word. For --seed=42 it is 6,
      // which gives the name --seed and, further down, the value 42.
      const TOption* option = FindOption(std::string_view(a).substr(0, equals));
      if (option == nullptr) {
        error = "unknown option '" + a + "'";
        return false;
      }
      std::string value;
      if (option->valueName.empty()) {
        if (equals != std::string::npos) {
          error = "option '" + std::string(option->name) + "' takes no value";
          return false;
        }
      } else if (equals != std::string::npos) {
        // Only the first '=' separates, so a value may hold more of them: --print-file=a=b gives
        // a=b.
        value = a.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // The next word is taken as the value whatever it looks like, even when it begins with
        // '--'. Advancing i keeps it from being read again as a word of its own.
        value = args[++i];
      } else {
        error = "option " + std::string(option->name) + " needs a value";
        return false;
      }
      if (!option->apply(out, value, error)) return false;
      continue;
    }
    if (!optionsEnded && a == "-h") {
      out.help = true;
    } else if (Upper(a) == "-MERO") {
      // The directory is consumed together with -MERO so that it is not taken for an exercise:
      // -MERO /data LESSON gives three engine parameters and the one exercise LESSON.
      out.engineArgs.push_back(a);
      if (i + 1 < args.size()) out.engineArgs.push_back(args[++i]);
    } else {
      out.engineArgs.push_back(a);
      // A switch such as -Q still reaches the engine through engineArgs but is not counted as an
      // exercise.
      if (!a.empty() && a[0] != '-') out.exercises.push_back(a);
    }
  }
  // Without the command they belong to, these would start a lesson, which
  // writes a run into the class statistics.
  if (out.csv && !out.report) {
    error = "--csv goes with --report";
    return false;
  }
  if (out.printFileGiven && out.printLabel.empty()) {
    error = "--print-file goes with --print";
    return false;
  }
  // One command a call: any of them would do its own work and leave the
  // others undone without a word.
  std::vector<std::string> commands;
  // The order of these lines, not that of the command line, decides which names the message shows:
  // --check --compile is reported as --compile and --check.
  if (out.compile) commands.emplace_back("--compile");
  if (out.check) commands.emplace_back("--check");
  if (out.report) commands.emplace_back("--report");
  if (!out.printLabel.empty()) commands.emplace_back("--print");
  if (!out.readRecords.empty()) commands.emplace_back("--read-records");
  if (commands.size() > 1) {
    error = commands[0] + " and " + commands[1] + " are separate commands: give one of them";
    return false;
  }
  // At most one command is left at this point, so commands[0] is the one that was given.
  if (!commands.empty() && !out.recordAnswers.empty()) {
    error = "--record-answers goes with a run of the lesson, not with " + commands[0];
    return false;
  }
  // The commands that work on exercises have nothing to do without one.
  if (!out.help && !out.version && out.exercises.empty()) {
    // --read-records is not tested because it names its own file. A plain run without an exercise
    // also passes, with exercises left empty for the caller to deal with.
    if (out.compile || out.check) {
      error = std::string(out.compile ? "--compile" : "--check") + " needs the name of at least one exercise";
      return false;
    }
    if (out.report || !out.printLabel.empty()) {
      error = std::string(out.report ? "--report" : "--print") + " needs the name of an exercise";
      return false;
    }
  }
  return true;
}

std::string HelpText() {
  std::string text =
      "Usage: mero [options] EXERCISE...\n"
      "Runs the lesson EXERCISE (.TXT or .MTX), compiling it when needed: the\n"
      "desktop on a terminal, the line-mode console otherwise.\n"
      "\n"
      "  -MERO DIR              configuration directory (also the environment variable MERO)\n";
  for (const TOption& option : kOptions) {
    std::string left = "  " + std::string(option.name);
    if (!option.valueName.empty()) left += " " + std::string(option.valueName);
    // Pads to column 25, the column of the -MERO line above, with at least two spaces. The
    // --record-answers FILE entry takes 23 characters and just fits; a longer one would push its
    // help text to the right instead of running into it.
    left.resize(std::max<std::size_t>(left.size() + 2, 25), ' ');
    text += left + std::string(option.help) + "\n";
  }
  text +=
      "\n"
      "An option's value may also follow an equals sign (--seed=42). Any other\n"
      "word beginning with '--' is an error. Words beginning with a single '-'\n"
      "(DOS-style switches such as -Q) are skipped, except -MERO and -h.\n"
      "Words after '--' are never taken as options.\n"
      "\n"
      "--print composes the page as the lesson shows it and writes it with a page\n"
      "header to standard output; --print-file FILE appends it to FILE instead,\n"
      "and --print-file '' sends it to the print command (MERO_PRINTER, else lp,\n"
      "else lpr).\n"
      "\n"
      "See mero(1) for the environment, the files and the exit status.\n";
  return text;
}

}  // namespace mero
