// The text lines behind the labels of the open exercises, in the label
// store's search order: the first label of a name (the one a run reads) and
// the places of its label line and stored lines.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "check/check_report.h"
#include "check/source_map.h"

namespace mero {

struct TSourceEntry {
  std::string compiledPath;            // as the label store holds it
  std::optional<TSourceFile> source;   // none for a compiled file without its text
  bool checked = false;                // named to the checker (or by its :TEXTFILES)
  std::string ShownPath() const { return source ? source->path : compiledPath; }
};

class TLabelSources {
 public:
  // Files are added in the store's search order.
  void Add(TSourceEntry entry);

  const std::vector<TSourceEntry>& Files() const { return files_; }

  // The label a run reads for name (capitals or not, colon optional); null
  // when no text file holds it. fileIndex receives its file.
  const TSourceLabel* Find(const std::string& name, std::size_t* fileIndex = nullptr) const;

  // The label line of name; otherwise the fallback file without a line.
  TPlace LabelPlace(const std::string& name) const;
  // Stored line n (1-based) of name; its label line when there is no such line.
  TPlace StoredPlace(const std::string& name, int n) const;
  // The first stored line of name that holds needle (compared in capitals);
  // its label line when none does.
  TPlace PlaceHolding(const std::string& name, const std::string& needle) const;

  // Where findings about something without a place of its own go.
  void SetFallback(const std::string& path) { fallback_ = path; }
  const std::string& Fallback() const { return fallback_; }

 private:
  std::vector<TSourceEntry> files_;
  std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> first_;
  std::string fallback_;
};

// A label name as the store compares it: capitals, no leading colon.
std::string LabelKeyOf(const std::string& name);

}  // namespace mero
