// The labels of the open exercises as the checker knows them: each label of
// the label store by a number (its id), names the store lacks numbered after
// them, and the text lines behind the labels of the files that have their
// text, so that a label's id leads to the line numbers of its label line
// and stored lines.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/check_report.h"
#include "check/name_table.h"
#include "check/source_map.h"

namespace mero {

struct TSourceEntry {
  std::string compiledPath;            // as the label store holds it
  std::optional<TSourceFile> source;   // none for a compiled file without its text
  bool checked = false;                // named to the checker (or by its :TEXTFILES)
  std::string ShownPath() const { return source ? source->path : compiledPath; }
};

using TLabelId = std::uint32_t;
constexpr TLabelId kNoLabel = 0xFFFFFFFFu;

class TLabelSources {
 public:
  TLabelSources() = default;
  TLabelSources(const TLabelSources&) = delete;
  TLabelSources& operator=(const TLabelSources&) = delete;
  // Files are added in the store's search order, one for each open file.
  void Add(TSourceEntry entry);
  // No files, no ids.
  void Clear();
  // Numbers the labels of the store's open files (which must be the files
  // added) and ties each to its line in the text. The ids stay valid while
  // no file is opened or closed.
  void Link();

  const std::vector<TSourceEntry>& Files() const { return files_; }

  // The id of the label a run reads for name (capitals or not, colon
  // optional); a name no open file holds gets an id of its own.
  TLabelId IdOf(std::string_view name);
  // The same without numbering a new name: false for a name not yet seen.
  bool FindId(std::string_view name, TLabelId& id) const;
  // The same for a name as the ids' names are spelled (capitals, no colon
  // taken off).
  bool FindIdOfName(std::string_view name, TLabelId& id) const { return table_.Find(name, id); }
  // Ids given so far (every label of the store, then the other names).
  std::size_t IdCount() const { return names_.size(); }
  // The ids of the store's labels: 0 up to this.
  std::size_t StoreIdCount() const { return first_.size(); }
  // True for the id of the first store label of its name (found by it).
  bool IsFirstOfName(TLabelId id) const { return id < first_.size() && first_[id] == id && !names_[id].empty(); }
  // The id of entry of open file: that of the first label of its name.
  TLabelId IdOfEntry(std::size_t file, std::size_t entry) const { return first_[base_[file] + entry]; }
  // The name of an id: capitals, no colon.
  std::string_view NameOf(TLabelId id) const { return names_[id]; }

  // True when an open file holds a label of name (as LabelExists).
  bool HasLabel(std::string_view name) const {
    TLabelId id = 0;
    return FindId(name, id) && id < first_.size();
  }

  // The id of the name of text label `index` of file (that of the first
  // label of its name); false for a nameless one or one no open file holds.
  bool IdOfTextLabel(std::size_t file, std::size_t index, TLabelId& id) const;

  // The text label behind an id, or null when its file has no text (or the
  // id names no label of the store); file receives its file.
  const TSourceLabel* SourceOf(TLabelId id, std::size_t* file = nullptr) const;
  // The label a run reads for name; null when no text file holds it.
  const TSourceLabel* Find(std::string_view name, std::size_t* fileIndex = nullptr) const;

  // The label line of name, or of its first tag (name.TAG) when it has
  // none; otherwise the fallback file without a line.
  TPlace LabelPlace(std::string_view name) const;
  // Stored line n (1-based) of name; its label line when there is no such line.
  TPlace StoredPlace(std::string_view name, int n) const;
  // The same for a label known by its id.
  TPlace LabelPlaceOf(TLabelId id) const;
  TPlace StoredPlaceOf(TLabelId id, int n) const;
  // The first stored line of name that holds needle (compared in capitals);
  // its label line when none does.
  TPlace PlaceHolding(std::string_view name, const std::string& needle) const;

  // Where findings about something without a place of its own go.
  void SetFallback(const std::string& path) { fallback_ = path; }
  const std::string& Fallback() const { return fallback_; }

 private:
  // No ids, names or first tags (the files stay).
  void ForgetIds();
  TLabelId FileOf(TLabelId id) const;
  // The file of a label whose text is not known, without a line.
  TPlace FilePlaceOf(TLabelId id) const;

  std::vector<TSourceEntry> files_;
  // For each file: the id of its first entry; the text label of each entry
  // where the text's labels are not the compiled file's one for one
  // (-1 for none), empty where they are.
  std::vector<TLabelId> base_;
  std::vector<std::vector<std::int32_t>> sourceOfEntry_;
  // Every id's name (entries of the store first), and for each entry the id
  // of the first entry of its name.
  std::vector<std::string_view> names_;
  std::vector<TLabelId> first_;
  TNameTable table_{names_};
  std::deque<std::string> extraNames_;  // the names no open file holds
  std::string fallback_;
  // For every name that text labels extend (Q1 of Q1.Y), where the first of
  // them is; made when first asked for.
  mutable std::unordered_map<std::string_view, TPlace> firstTags_;
  mutable bool firstTagsMade_ = false;
};

// A label name as the store compares it: capitals, no leading colon.
std::string LabelKeyOf(std::string_view name);

}  // namespace mero
