// The findings of a lesson check in the compiler format editors and CI read:
// "FILE:LINE: error: ..." and "FILE:LINE: warning: ...", each once, in the
// order of the files and lines they name.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace mero {

// A place in an exercise: the file as shown and its 1-based line (0 when the
// line is not known, as for a compiled file without its text).
struct TPlace {
  std::string path;
  int line = 0;
};

enum class TSeverity { Error, Warning };

struct TFinding {
  TPlace place;
  TSeverity severity = TSeverity::Error;
  std::string text;
};

class TCheckReport {
 public:
  // Files are listed in the order they were named (AddFileOrder) or first
  // had a finding, lines in increasing order within a file.
  void AddFileOrder(const std::vector<std::string>& paths);
  void Error(const TPlace& place, const std::string& text);
  void Warning(const TPlace& place, const std::string& text);

  // While set, findings go to recorder instead of the report.
  using TRecorder = std::function<void(const TPlace&, TSeverity, const std::string&)>;
  void SetRecorder(TRecorder recorder) { recorder_ = std::move(recorder); }

  int Errors() const;
  int Warnings() const;
  const std::vector<TFinding>& Findings() const { return findings_; }

  // Every finding, one per line, sorted by file and line; the texts (not the
  // paths, which are the names on disk) go through convert when it is given.
  using TTextConvert = std::function<std::string(const std::string&)>;
  void Print(std::ostream& out, const TTextConvert& convert = {}) const;

 private:
  void Add(const TPlace& place, TSeverity severity, const std::string& text);
  std::vector<std::string> order_;
  std::vector<TFinding> findings_;
  std::unordered_set<std::string> seen_;
  TRecorder recorder_;
};

// "FILE:LINE: error: text" (no ":LINE" when the line is 0).
std::string FindingLine(const TFinding& finding, const TCheckReport::TTextConvert& convert = {});

}  // namespace mero
