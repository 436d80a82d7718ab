// The temporary site and the in-process runs of the console transcript tests.
#include "console/transcript_site.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "console/console_front_end.h"
#include "engine/bridge.h"
#include "engine/record_hooks.h"
#include "engine/startup.h"
#include "services/dialogs.h"

namespace mero::console_test {

namespace fs = std::filesystem;

namespace {

// Runs the whole program in this process against a temporary directory and collects its transcript
// and the way it ended. A test first fills the directory with lessons, fixtures or its own text,
// then calls a run with arguments and scripted input. Dates and times are masked in the transcript
// so that it can be compared with a stored one.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TTempSite::TTempSite() {
  std::string pattern = (fs::temp_directory_path() / "mero-transcript-XXXXXX").string();
  // mkdtemp writes the final name over the X characters, so it needs the string's own writable
  // buffer.
  char* made = mkdtemp(pattern.data());
  dir_ = made != nullptr ? fs::path(made) : fs::temp_directory_path();
}

TTempSite::~TTempSite() {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

void TTempSite::AddSystemLesson(const std::string& name) {
  fs::copy_file(fs::path(MERO_LESSONS) / name, dir_ / name, fs::copy_options::overwrite_existing);
}

void TTempSite::AddFixture(const std::string& name) {
  fs::copy_file(fs::path(MERO_FIXTURES) / "transcripts" / name, dir_ / name,
                fs::copy_options::overwrite_existing);
}

void TTempSite::Write(const std::string& name, const std::string& text) {
  std::string crlf;
  for (char c : text) {
    // Lessons get CR LF line ends: "a\nb" is written as "a\r\nb". Callers pass plain "\n", since a
    // CR already there would be doubled.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  std::ofstream(dir_ / name, std::ios::binary) << crlf;
}

TRunResult TTempSite::Run(const std::vector<std::string>& args, const std::string& input) {
  return RunWithKeeper(args, input, nullptr);
}

TRunResult TTempSite::RunWithKeeper(const std::vector<std::string>& args, const std::string& input,
                                    TRecordKeeper* keeper) {
  std::istringstream in(input);
  std::ostringstream out;
  TConsoleOptions options;
  options.width = 70;
  TConsoleFrontEnd console(in, out, options);
  RegisterBridge(&console);
  RegisterRecordKeeper(keeper);
  TConfigurationInput config;
  config.args = args;
  config.meroVariable = dir_.string();
  config.currentDirectory = dir_.string();
  config.programDirectory = dir_.string();
  config.installDataDirectory = dir_.string();
  TRunResult result;
  try {
    RunProgram(config);
  } catch (const ProgramEnd& end) {
    result.kind = end.kind;
    result.exitCode = end.exitCode;
    result.message = end.message;
  }
  // The console lives on this stack frame and the keeper belongs to the caller, so the global
  // registrations are cleared before either can go away.
  RegisterDialogs(nullptr);
  RegisterBridge(nullptr);
  RegisterRecordKeeper(nullptr);
  result.transcript = NormaliseTranscript(out.str());
  return result;
}

std::string NormaliseTranscript(const std::string& text) {
  // Word boundaries keep longer digit runs intact: 03/04/91 becomes MM/DD/YY, but 103/04/91 stays.
  static const std::regex date(R"(\b\d\d/\d\d/\d\d\b)");
  static const std::regex time(R"(\b\d\d:\d\d\b)");
  return std::regex_replace(std::regex_replace(text, date, "MM/DD/YY"), time, "HH:MM");
}

std::string ReadFixture(const std::string& name) {
  return ReadFile(fs::path(MERO_FIXTURES) / "transcripts" / name);
}

void ExpectGolden(const std::string& name, const std::string& actual) {
  const fs::path path = fs::path(MERO_FIXTURES) / "transcripts" / name;
  // Setting the variable, to whatever value, stores the actual text as the new golden file and
  // compares nothing, so such a run cannot show a difference.
  if (std::getenv("MERO_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  EXPECT_EQ(ReadFile(path), actual) << "golden transcript " << name;
}

}  // namespace mero::console_test
