// Test set-up for runs through the console front end: a temporary site
// directory holding the system exercises and fixture lessons, and one run of
// the whole program in-process with a scripted input.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "services/program_end.h"

namespace mero {
class TRecordKeeper;
}

namespace mero::console_test {

// How one in-process run ended.
struct TRunResult {
  std::string transcript;  // everything the console printed, normalised
  ProgramEnd::Kind kind = ProgramEnd::Kind::Normal;
  int exitCode = -1;
  std::string message;     // ProgramEnd's message
};

class TTempSite {
 public:
  TTempSite();
  ~TTempSite();
  TTempSite(const TTempSite&) = delete;
  TTempSite& operator=(const TTempSite&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  // Copies lessons/NAME (QELTEXT.TXT, ZUVERID.TXT) into the site.
  void AddSystemLesson(const std::string& name);
  // Copies tests/fixtures/transcripts/NAME into the site.
  void AddFixture(const std::string& name);
  // Writes a file into the site; "\n" line ends become CR LF.
  void Write(const std::string& name, const std::string& text);

  // Runs the program with args (exercise names, -MERO ...) and input lines.
  TRunResult Run(const std::vector<std::string>& args, const std::string& input);
  // The same with a record keeper registered for the run (not owned).
  TRunResult RunWithKeeper(const std::vector<std::string>& args, const std::string& input,
                           TRecordKeeper* keeper);

 private:
  std::filesystem::path dir_;
};

// Dates (MM/DD/YY) and clock times (HH:MM) replaced by placeholders.
std::string NormaliseTranscript(const std::string& text);

// Reads tests/fixtures/transcripts/NAME ("" when missing).
std::string ReadFixture(const std::string& name);

// Compares with the golden file NAME; with MERO_UPDATE_GOLDEN set in the
// environment the golden file is written instead.
void ExpectGolden(const std::string& name, const std::string& actual);

}  // namespace mero::console_test
