// The findings of a check, kept once each and printed in file and line order.
#include "check/check_report.h"

#include <algorithm>
#include <ostream>

#include "records/record_text.h"

namespace mero {

// A path's position in order_ is its rank when printing, so a path that is already there keeps its
// first rank when it is named again.
void TCheckReport::AddFileOrder(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (std::find(order_.begin(), order_.end(), path) == order_.end()) order_.push_back(path);
  }
}

void TCheckReport::Error(const TPlace& place, const std::string& text) {
  Add(place, TSeverity::Error, text);
}

void TCheckReport::Warning(const TPlace& place, const std::string& text) {
  Add(place, TSeverity::Warning, text);
}

void TCheckReport::Add(const TPlace& place, TSeverity severity, const std::string& text) {
  // A recorded finding returns before seen_, findings_ and order_ are touched, so repeats reach
  // the recorder too and Errors and Warnings do not count them.
  if (recorder_) {
    recorder_(place, severity, text);
    return;
  }
  if (!seen_.insert(place.path + '\n' + std::to_string(place.line) + '\n' + text).second) return;
  findings_.push_back(TFinding{place, severity, text});
  // Each kept finding's path gets a rank here, which the sort in Print looks up.
  if (std::find(order_.begin(), order_.end(), place.path) == order_.end()) order_.push_back(place.path);
}

int TCheckReport::Errors() const {
  return static_cast<int>(std::count_if(findings_.begin(), findings_.end(),
                                        [](const TFinding& f) { return f.severity == TSeverity::Error; }));
}

int TCheckReport::Warnings() const { return static_cast<int>(findings_.size()) - Errors(); }

std::string FindingLine(const TFinding& finding, const TCheckReport::TTextConvert& convert) {
  std::string line = finding.place.path;
  if (finding.place.line > 0) line += ":" + std::to_string(finding.place.line);
  line += finding.severity == TSeverity::Error ? ": error: " : ": warning: ";
  // A finding quotes the lesson, whose lines (or a damaged compiled file's)
  // may hold control characters: one finding stays one line.
  const std::string text = VisibleText(finding.text);
  return line + (convert ? convert(text) : text);
}

void TCheckReport::Print(std::ostream& out, const TTextConvert& convert) const {
  std::vector<TFinding> sorted = findings_;
  auto fileIndex = [&](const std::string& path) {
    return std::find(order_.begin(), order_.end(), path) - order_.begin();
  };
  std::stable_sort(sorted.begin(), sorted.end(), [&](const TFinding& a, const TFinding& b) {
    const auto fa = fileIndex(a.place.path);
    const auto fb = fileIndex(b.place.path);
    if (fa != fb) return fa < fb;
    return a.place.line < b.place.line;
  });
  for (const TFinding& f : sorted) out << FindingLine(f, convert) << "\n";
}

}  // namespace mero
