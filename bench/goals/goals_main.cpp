// The performance goals, each measured against its reference in the same run:
// compiling against a copy of the text, opening against reading the whole
// compiled file, the .PET rewrite against a bare rewrite of its bytes, the
// console start against `true`, the matcher against std::string::find.
//
//   bench_goals [--mero PATH] [--dir DIR] [--rounds N] [--markdown] WHAT...
//   WHAT: goals (the sizes of the goals and their summary, the default),
//   growth (every size of the growth tables and the summary), compile [MB...],
//   open [LABELS...], pet [LABELS...], start, match
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "exercise_texts.h"
#include "measure.h"
#include "pet_goal.h"
#include "match_goal.h"
#include "process_run.h"

namespace mero::goals {
namespace {

namespace fs = std::filesystem;

struct Options {
  std::string mero = MERO_BINARY;
  std::string dir;
  int rounds = 0;  // 0: each measurement's own default
  bool markdown = false;
};

Options gOptions;
// Runs of the program that did not end with status 0: their figures measure nothing.
int gFailedRuns = 0;

int Rounds(int fallback) { return gOptions.rounds > 0 ? gOptions.rounds : fallback; }

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string Ms(double seconds) { return Fixed(seconds * 1000, seconds < 0.01 ? 2 : 1) + " ms"; }
std::string Us(double seconds) { return Fixed(seconds * 1e6, 2) + " µs"; }
std::string Times(double r) { return Fixed(r, 2) + "×"; }
std::string Mb(long kilobytes) { return Fixed(kilobytes / 1024.0, 1) + " MB"; }

// One row of a table, printed as it is measured.
void Row(const std::vector<std::string>& cells) {
  std::string line;
  if (gOptions.markdown) {
    line = "|";
    for (std::string c : cells) {
      for (std::size_t at = 0; (at = c.find('|', at)) != std::string::npos; at += 2) c.insert(at, "\\");
      line += " " + c + " |";
    }
  } else {
    for (const std::string& c : cells) line += c + "  ";
  }
  std::cout << line << "\n" << std::flush;
}

void Header(const std::string& title, const std::vector<std::string>& cells) {
  std::cout << "\n" << (gOptions.markdown ? "### " : "== ") << title << "\n\n";
  Row(cells);
  if (!gOptions.markdown) return;
  std::string rule = "|";
  for (std::size_t i = 0; i < cells.size(); ++i) rule += "---|";
  std::cout << rule << "\n";
}

std::string Verdict(bool met) { return met ? "met" : "NOT MET"; }

// A scratch directory of its own below the chosen one, removed at the end.
class Scratch {
 public:
  explicit Scratch(const std::string& what) {
    const std::string base = gOptions.dir.empty() ? fs::temp_directory_path().string() : gOptions.dir;
    std::string pattern = base + "/mero-goals-" + what + "-XXXXXX";
    path_ = mkdtemp(pattern.data());
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string Path(const std::string& name = "") const { return name.empty() ? path_ : path_ + "/" + name; }

 private:
  std::string path_;
};

TRunResult Run(std::vector<std::string> argv, const std::string& directory = "",
               bool watch = false) {
  TRunPlan plan;
  plan.argv = std::move(argv);
  plan.directory = directory;
  plan.watchOutput = watch;
  return RunProcess(plan);
}

// The peak memory of one more run of the same program, started on its own.
long PeakOf(std::vector<std::string> argv, const std::string& directory = "") {
  TRunPlan plan;
  plan.argv = std::move(argv);
  plan.directory = directory;
  plan.ownMemory = true;
  return RunProcess(plan).peakKilobytes;
}

std::string Which(const std::string& program) {
  for (const char* dir : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
    const std::string p = std::string(dir) + program;
    if (access(p.c_str(), X_OK) == 0) return p;
  }
  return program;
}

// --- compile ---------------------------------------------------------------

// Puts a file's blocks on the disk (outside the timed part). The compile
// syncs the compiled file it writes, so the one it replaces next time is on
// the disk; replacing such a file costs more than replacing one that is only
// in memory (on this machine's disk about 20 ms for 50 MB, the blocks being
// given back to the disk). The copy that cp replaces is synced before each
// run too, so that both replace a file in the same state.
void SyncFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

struct CompileFigures {
  long labels = 0;
  TPair pair;
  long peakKilobytes = 0;
};

CompileFigures MeasureCompile(std::size_t megabytes) {
  Scratch scratch("compile");
  CompileFigures f;
  {
    const std::string text = TextOfSize(megabytes << 20);
    WriteFile(scratch.Path("LESSON.TXT"), text);
    for (std::size_t at = 0; (at = text.find("\n:", at)) != std::string::npos; ++at) ++f.labels;
  }
  const std::string cp = Which("cp");
  const std::string txt = scratch.Path("LESSON.TXT");
  f.pair = MeasurePair(
      Rounds(megabytes >= 100 ? 5 : 9),
      [&] {
        const TRunResult r = Run({gOptions.mero, "--compile", txt});
        if (r.status != 0) {
          ++gFailedRuns;
          std::cerr << "compile failed with status " << r.status << "\n";
        }
        return r.seconds;
      },
      [&] {
        SyncFile(scratch.Path("COPY.TXT"));
        return Run({cp, txt, scratch.Path("COPY.TXT")}).seconds;
      });
  f.peakKilobytes = PeakOf({gOptions.mero, "--compile", txt});
  return f;
}

// The figures of a run, kept for the summary of the goals.
struct Summary {
  std::vector<std::pair<std::size_t, CompileFigures>> compile;
  std::vector<std::pair<long, TPair>> open;
  std::vector<std::pair<long, TPair>> pet;
  TPair start;
  long startCalls = 0;
  bool started = false;
  std::vector<std::pair<std::string, TPair>> match;
};

Summary gSummary;

void CompileRows(const std::vector<std::size_t>& sizes) {
  Header("Compile against a copy of the text (cp)",
         {"text", "labels", "compile", "cp", "ratio", "goal", "peak memory"});
  for (std::size_t mb : sizes) {
    const CompileFigures f = MeasureCompile(mb);
    gSummary.compile.emplace_back(mb, f);
    Row({std::to_string(mb) + " MB", std::to_string(f.labels), Ms(f.pair.work), Ms(f.pair.reference),
         Times(f.pair.Ratio()), "≤ 2× " + Verdict(f.pair.Ratio() <= 2.0), Mb(f.peakKilobytes)});
  }
}

// --- open ------------------------------------------------------------------

struct OpenFigures {
  long mtxBytes = 0;
  TPair pair;
  long peakKilobytes = 0;
};

OpenFigures MeasureOpen(long labels) {
  Scratch scratch("open");
  WriteFile(scratch.Path("LESSON.TXT"), TextOfLabels(labels));
  Run({gOptions.mero, "--compile", scratch.Path("LESSON.TXT")});
  OpenFigures f;
  struct stat st {};
  stat(scratch.Path("LESSON.MTX").c_str(), &st);
  f.mtxBytes = st.st_size;
  const std::string cat = Which("cat");
  // The console with its input at an end: the title page, then the lesson
  // ends at once.
  const std::vector<std::string> run = {gOptions.mero, "--console", "LESSON"};
  f.pair = MeasurePair(
      Rounds(labels >= 1000000 ? 9 : 21),
      [&] {
        const TRunResult r = Run(run, scratch.Path());
        if (r.status != 0) {
          ++gFailedRuns;
          std::cerr << "open failed with status " << r.status << "\n";
        }
        return r.seconds;
      },
      [&] { return Run({cat, scratch.Path("LESSON.MTX")}).seconds; });
  f.peakKilobytes = PeakOf(run, scratch.Path());
  return f;
}

void OpenRows(const std::vector<long>& sizes) {
  Header("Open an up-to-date exercise and end at once, against cat of its .MTX",
         {"labels", ".MTX", "open", "cat", "ratio", "goal", "per label", "peak memory"});
  for (long n : sizes) {
    const OpenFigures f = MeasureOpen(n);
    gSummary.open.emplace_back(n, f.pair);
    Row({std::to_string(n), Mb(f.mtxBytes / 1024), Ms(f.pair.work), Ms(f.pair.reference),
         Times(f.pair.Ratio()), "≤ 2× " + Verdict(f.pair.Ratio() <= 2.0), Us(f.pair.work / n),
         Mb(f.peakKilobytes)});
  }
}

// --- .PET rewrite ----------------------------------------------------------

void PetRows(const std::vector<long>& sizes) {
  Header("The .PET rewrite at the end of a run, against a bare rewrite of its bytes",
         {"labels", ".PET", "rewrite", "bare rewrite", "ratio", "per label", "added per label"});
  double lastSeconds = 0;
  long lastLabels = 0;
  for (long n : sizes) {
    Scratch scratch("pet");
    const PetFigures f = MeasurePetRewrite(scratch.Path(), n, Rounds(n >= 10000 ? 9 : 21));
    gSummary.pet.emplace_back(n, f.pair);
    const std::string added = lastLabels == 0 ? "—" : Us((f.pair.work - lastSeconds) / (n - lastLabels));
    Row({std::to_string(n), Mb(f.fileBytes / 1024), Ms(f.pair.work), Ms(f.pair.reference),
         Times(f.pair.Ratio()), Us(f.pair.work / n), added});
    lastSeconds = f.pair.work;
    lastLabels = n;
  }
}

// --- console start ---------------------------------------------------------

void StartRows() {
  Header("Console start to the first page (--console DEMO), against `true`",
         {"run", "first page", "true", "ratio", "goal", "system calls to the first page", "goal",
          "whole run", "system calls in all"});
  Scratch scratch("start");
  const std::string truth = Which("true");
  const std::string demo = "DEMO";
  TRunPlan plan;
  plan.argv = {gOptions.mero, "--console", demo};
  plan.directory = scratch.Path();
  const TSyscallCount calls = CountSyscalls(plan);
  std::vector<double> whole;
  const TPair pair = MeasurePair(
      Rounds(101),
      [&] {
        const TRunResult r = Run({gOptions.mero, "--console", demo}, scratch.Path(), true);
        if (r.status != 0) {
          ++gFailedRuns;
          std::cerr << "console run failed with status " << r.status << "\n";
        }
        whole.push_back(r.seconds);
        return r.firstOutput;
      },
      [&] { return Run({truth}).seconds; });
  gSummary.start = pair;
  gSummary.startCalls = calls.toFirstOutput;
  gSummary.started = true;
  Row({"--console DEMO from an empty directory", Ms(pair.work), Ms(pair.reference), Times(pair.Ratio()),
       "≤ 2× " + Verdict(pair.Ratio() <= 2.0), std::to_string(calls.toFirstOutput),
       "< 150 " + Verdict(calls.toFirstOutput > 0 && calls.toFirstOutput < 150), Ms(Median(whole)),
       std::to_string(calls.total)});
}

// --- matcher ---------------------------------------------------------------

void MatchRows() {
  Header("A 255-character answer against a 255-character expression, against std::string::find per word",
         {"expression", "match", "find per word", "ratio", "goal"});
  for (const MatchCase& c : MatchCases()) {
    const TPair pair = MeasureMatch(c, Rounds(31));
    gSummary.match.emplace_back(c.what, pair);
    Row({c.what, Us(pair.work), Us(pair.reference), Times(pair.Ratio()),
         "≤ 10× " + Verdict(pair.Ratio() <= 10.0)});
  }
}

// The goals, from the figures measured above (the sizes of the goals only).
void SummaryRows() {
  Header("The goals", {"work", "measured", "reference", "ratio", "goal", ""});
  for (const auto& [mb, f] : gSummary.compile) {
    if (mb != 50) continue;
    Row({"compile a 50 MB exercise", Ms(f.pair.work), "cp " + Ms(f.pair.reference), Times(f.pair.Ratio()),
         "≤ 2× cp", Verdict(f.pair.Ratio() <= 2.0)});
  }
  for (const auto& [n, pair] : gSummary.open) {
    if (n != 100000 && n != 1000000) continue;
    Row({"open an up-to-date " + std::to_string(n) + "-label exercise and end at once", Ms(pair.work),
         "cat of its .MTX " + Ms(pair.reference), Times(pair.Ratio()), "≤ 2×", Verdict(pair.Ratio() <= 2.0)});
  }
  const TPair* small = nullptr;
  for (const auto& [n, pair] : gSummary.pet) {
    if (n == 100) small = &pair;
    if (n != 32000 || small == nullptr) continue;
    const double perLabel = (pair.work - small->work) / (32000 - 100);
    Row({".PET rewrite after a run, 32,000 labels recorded vs 100", Ms(pair.work) + " vs " + Ms(small->work),
         "bare rewrite " + Ms(pair.reference), Us(perLabel) + " per label", "linear, one read of the file",
         "see the growth"});
  }
  if (gSummary.started) {
    const TPair& p = gSummary.start;
    Row({"console start to the first page (--console DEMO)",
         Ms(p.work) + ", " + std::to_string(gSummary.startCalls) + " system calls", "true " + Ms(p.reference),
         Times(p.Ratio()), "≤ 2×, under 150 system calls",
         Verdict(p.Ratio() <= 2.0 && gSummary.startCalls > 0 && gSummary.startCalls < 150)});
  }
  for (const auto& [what, p] : gSummary.match) {
    Row({"match a 255-character answer against a 255-character expression (" + what + ")", Us(p.work),
         "std::string::find per word " + Us(p.reference), Times(p.Ratio()), "≤ 10×", Verdict(p.Ratio() <= 10.0)});
  }
}

std::vector<long> Numbers(const std::vector<std::string>& args, std::size_t from,
                          std::vector<long> fallback) {
  std::vector<long> out;
  for (std::size_t i = from; i < args.size(); ++i) {
    const char* s = args[i].c_str();
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end == s || *end != '\0') break;
    out.push_back(v);
  }
  return out.empty() ? fallback : out;
}

std::vector<std::size_t> Sizes(const std::vector<long>& v) {
  return std::vector<std::size_t>(v.begin(), v.end());
}

int Main(std::vector<std::string> args) {
  std::vector<std::string> what;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--mero" && i + 1 < args.size()) {
      // The runs start in scratch directories: a relative path is taken from here.
      gOptions.mero = fs::absolute(args[++i]).string();
      if (access(gOptions.mero.c_str(), X_OK) != 0) {
        std::cerr << "bench_goals: --mero " << gOptions.mero << " is not a program that can be run\n";
        return 2;
      }
    } else if (args[i] == "--dir" && i + 1 < args.size()) {
      gOptions.dir = args[++i];
    } else if (args[i] == "--rounds" && i + 1 < args.size()) {
      gOptions.rounds = std::atoi(args[++i].c_str());
    } else if (args[i] == "--markdown") {
      gOptions.markdown = true;
    } else {
      what.push_back(args[i]);
    }
  }
  if (what.empty()) what.push_back("goals");
  for (std::size_t i = 0; i < what.size(); ++i) {
    const std::string& command = what[i];
    if (std::isdigit(static_cast<unsigned char>(command[0]))) continue;  // a size of the one before
    if (command == "goals") {
      CompileRows({50});
      OpenRows({100000, 1000000});
      PetRows({100, 32000});
      StartRows();
      MatchRows();
      SummaryRows();
    } else if (command == "growth") {
      CompileRows({1, 10, 50, 200});
      OpenRows({1000, 10000, 100000, 1000000});
      PetRows({100, 1000, 10000, 32000, 100000});
      StartRows();
      MatchRows();
      SummaryRows();
    } else if (command == "compile") {
      CompileRows(Sizes(Numbers(what, i + 1, {50})));
    } else if (command == "open") {
      OpenRows(Numbers(what, i + 1, {100000}));
    } else if (command == "pet") {
      PetRows(Numbers(what, i + 1, {100, 32000}));
    } else if (command == "start") {
      StartRows();
    } else if (command == "match") {
      MatchRows();
    } else {
      std::cerr << "bench_goals: unknown " << command
                << " (goals, growth, compile, open, pet, start, match)\n";
      return 2;
    }
  }
  if (gFailedRuns > 0) {
    std::cerr << "bench_goals: " << gFailedRuns << " runs of " << gOptions.mero
              << " failed; their figures measure nothing\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace mero::goals

int main(int argc, char** argv) {
  mero::goals::RunIfLauncher(argc, argv);
  return mero::goals::Main(std::vector<std::string>(argv + 1, argv + argc));
}
