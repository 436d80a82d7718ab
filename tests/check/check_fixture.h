// Shared set-up of the checker tests: lessons written into a temporary
// directory beside a copy of the system exercise QELTEXT, checked through
// the real label store, and the findings read back as "FILE:LINE: ..." lines
// with the directory taken off.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../exercise/label_store_fixture.h"
#include "check/lesson_checker.h"

namespace mero::testing {

inline std::string ReadLessonFile(const std::string& name) {
  std::ifstream in(std::string(MERO_LESSONS) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// True when some line starts with prefix and holds every part.
inline bool HasFinding(const std::vector<std::string>& lines, const std::string& prefix,
                       const std::vector<std::string>& parts = {}) {
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) != 0) continue;
    bool all = true;
    for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
    if (all) return true;
  }
  return false;
}

// The error lines among the findings.
inline std::vector<std::string> ErrorsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> errors;
  for (const std::string& line : lines) {
    if (line.find(": error: ") != std::string::npos) errors.push_back(line);
  }
  return errors;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

class CheckTest : public ::testing::Test {
 protected:
  CheckTest() { dir.Write("QELTEXT.TXT", ReadLessonFile("QELTEXT.TXT")); }

  // Writes text as the file name, "\n" becoming CR LF. Its compiled file
  // goes: a rewrite within the time stamps' 2-second grain would count as
  // up to date.
  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::remove(dir.Path(name.substr(0, name.rfind('.')) + ".MTX"));
    std::string bytes;
    for (char c : text) {
      if (c == '\n') bytes += '\r';
      bytes += c;
    }
    dir.Write(name, bytes);
  }

  TConfigurationInput Config() const {
    TConfigurationInput input;
    input.currentDirectory = dir.Root() + "/";
    input.programDirectory = dir.Root() + "/";
    input.installDataDirectory = "/nonexistent-mero-data-dir/";
    return input;
  }

  // Checks the exercise (a file of the directory) into report.
  void CheckInto(const std::string& name, TCheckReport& into) const { CheckExercise(dir.Path(name), Config(), into); }

  // The findings of checking one exercise, printed, the directory taken out.
  std::vector<std::string> Check(const std::string& name) const {
    TCheckReport into;
    CheckInto(name, into);
    return Lines(into);
  }

  std::vector<std::string> Lines(const TCheckReport& into) const {
    std::vector<std::string> lines;
    std::ostringstream out;
    into.Print(out);
    std::istringstream in(out.str());
    const std::string prefix = dir.Root() + "/";
    for (std::string line; std::getline(in, line);) {
      for (std::size_t at = line.find(prefix); at != std::string::npos; at = line.find(prefix)) line.erase(at, prefix.size());
      lines.push_back(line);
    }
    return lines;
  }

  // The findings of a lesson given as text, saved as LESSON.TXT.
  std::vector<std::string> CheckText(const std::string& text) {
    Write("LESSON.TXT", text);
    return Check("LESSON.TXT");
  }

  // A finding the lesson of body (see Lesson) gives at a line of LESSON.TXT.
  struct TLineCase {
    const char* what;
    std::string body;
    int line;
    std::string text;
  };
  // Every case's lesson gives a finding of its kind ("error", "warning") at
  // its line, holding its text (starting with it when leading is set).
  template <std::size_t N>
  void ExpectAtLines(const TLineCase (&cases)[N], const std::string& kind, bool leading = false) {
    for (const TLineCase& c : cases) {
      const std::vector<std::string> found = CheckText(Lesson(c.body));
      const std::string prefix = "LESSON.TXT:" + std::to_string(c.line) + ": " + kind + ": ";
      EXPECT_TRUE(leading ? HasFinding(found, prefix + c.text) : HasFinding(found, prefix, {c.text}))
          << c.what << "\n" << Joined(found);
    }
  }

  // A lesson whose :INTRO leads to :Q1: body starts at line 5 and ends
  // before :GOODBYE.
  static std::string Lesson(const std::string& body) { return ":INTRO\nHi\n:INTRO.NQ\nQ1\n" + body + ":GOODBYE\nbye\n"; }

  ExerciseDir dir;
};

}  // namespace mero::testing
