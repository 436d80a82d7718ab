// Label ids over the label store's entries, and the text lines behind them.
#include "check/label_sources.h"

#include <algorithm>
#include <unordered_map>

#include "exercise/label_store.h"
#include "exercise/text_helpers.h"

namespace mero {

// Just one colon is taken off: ":q1" gives "Q1", but "::q1" gives ":Q1".
std::string LabelKeyOf(std::string_view name) {
  if (!name.empty() && name[0] == ':') name.remove_prefix(1);
  return UpperCase(name);
}

void TLabelSources::Add(TSourceEntry entry) { files_.push_back(std::move(entry)); }

void TLabelSources::Clear() {
  files_.clear();
  base_.clear();
  sourceOfEntry_.clear();
  ForgetIds();
}

// names_ holds views into extraNames_, so both are emptied together. Resetting the flag makes
// LabelPlace build firstTags_ again from the files present then.
void TLabelSources::ForgetIds() {
  names_.clear();
  first_.clear();
  table_.Clear();
  extraNames_.clear();
  firstTags_.clear();
  firstTagsMade_ = false;
}

// Ids run on from file to file, so entry e of file f has id base_[f] + e: with 3 and 2 entries
// base_ is 0, 3, and entry 1 of the second file has id 4. Names numbered by an earlier IdOf are
// forgotten first, so ids from before must not be used afterwards.
void TLabelSources::Link() {
  const std::size_t files = std::min(files_.size(), OpenFileCount());
  base_.assign(files, 0);
  sourceOfEntry_.assign(files, {});
  ForgetIds();
  std::size_t entries = 0;
  for (std::size_t f = 0; f < files; ++f) entries += LabelEntryCount(f);
  names_.reserve(entries);
  first_.reserve(entries);
  table_.Reserve(entries);
  for (std::size_t f = 0; f < files; ++f) {
    base_[f] = static_cast<TLabelId>(names_.size());
    const std::size_t count = LabelEntryCount(f);
    for (std::size_t e = 0; e < count; ++e) {
      names_.push_back(LabelEntryName(TLabelRef{static_cast<std::uint32_t>(f), static_cast<std::uint32_t>(e)}));
    }
    // A nameless label line is found by no name; of equal names the first counts.
    table_.InsertRange(base_[f], static_cast<TLabelId>(count), first_);
    if (!files_[f].source) continue;
    const std::vector<TSourceLabel>& labels = files_[f].source->labels;
    // The text matches when it has as many labels as the store has entries, with equal names in
    // the same order. Its map then stays empty, which later lookups read as entry e being text
    // label e.
    bool same = labels.size() == count;
    for (std::size_t e = 0; same && e < count; ++e) same = names_[base_[f] + e] == labels[e].name;
    if (same) continue;
    // A compiled file that is not its text's (the text changed since): each
    // entry takes the first text label of its name.
    std::unordered_map<std::string_view, std::int32_t> first;
    // emplace keeps the index already held for a repeated name. With text labels A, B, C and
    // entries A, C, D the map becomes 0, 2, -1.
    for (std::size_t i = 0; i < labels.size(); ++i) first.emplace(labels[i].name, static_cast<std::int32_t>(i));
    std::vector<std::int32_t>& map = sourceOfEntry_[f];
    map.assign(count, -1);
    for (std::size_t e = 0; e < count; ++e) {
      const auto it = first.find(names_[base_[f] + e]);
      if (it != first.end()) map[e] = it->second;
    }
  }
}

TLabelId TLabelSources::IdOf(std::string_view name) {
  const TLabelLookupName lookup(name);
  TLabelId id = 0;
  if (table_.Find(lookup.Name(), id)) return id;
  // A deque does not move its strings when it grows at the end, so the views in names_ stay valid.
  extraNames_.emplace_back(lookup.Name());
  id = static_cast<TLabelId>(names_.size());
  // first_ does not grow along with names_: an id at or past first_.size() is how the other
  // methods recognise a name the store lacks.
  names_.push_back(extraNames_.back());
  table_.Insert(id);
  return id;
}

bool TLabelSources::FindId(std::string_view name, TLabelId& id) const {
  const TLabelLookupName lookup(name);
  return table_.Find(lookup.Name(), id);
}

// The file must have its text and index must be within its labels, as neither is tested here.
bool TLabelSources::IdOfTextLabel(std::size_t file, std::size_t index, TLabelId& id) const {
  const TSourceLabel& label = files_[file].source->labels[index];
  if (label.name.empty()) return false;
  // Without a map the text index is also the entry index, so first_ gives the id with no search by
  // name.
  if (file < base_.size() && sourceOfEntry_[file].empty()) {
    id = first_[base_[file] + index];
    return true;
  }
  return FindId(label.name, id);
}

// With base_ 0, 3, 3, id 3 belongs to file 2, since file 1 has no entries. base_ must not be
// empty, which callers test first.
TLabelId TLabelSources::FileOf(TLabelId id) const {
  // The last file whose first id is at most id (files without entries share it).
  return static_cast<TLabelId>(std::upper_bound(base_.begin(), base_.end(), id) - base_.begin() - 1);
}

// fileIndex is written only when a label is returned; on null it keeps the caller's value.
const TSourceLabel* TLabelSources::SourceOf(TLabelId id, std::size_t* fileIndex) const {
  if (base_.empty() || id >= first_.size()) return nullptr;
  const std::size_t f = FileOf(id);
  const TSourceEntry& file = files_[f];
  if (!file.source) return nullptr;
  std::size_t entry = id - base_[f];
  if (!sourceOfEntry_[f].empty()) {
    if (sourceOfEntry_[f][entry] < 0) return nullptr;
    entry = static_cast<std::size_t>(sourceOfEntry_[f][entry]);
  }
  if (fileIndex != nullptr) *fileIndex = f;
  return &file.source->labels[entry];
}

const TSourceLabel* TLabelSources::Find(std::string_view name, std::size_t* fileIndex) const {
  TLabelId id = 0;
  return FindId(name, id) ? SourceOf(id, fileIndex) : nullptr;
}

TPlace TLabelSources::FilePlaceOf(TLabelId id) const {
  // A label of a compiled file without its text is in that file, at no line.
  if (base_.empty() || id >= first_.size()) return TPlace{fallback_, 0};
  return TPlace{files_[FileOf(id)].ShownPath(), 0};
}

TPlace TLabelSources::LabelPlaceOf(TLabelId id) const {
  std::size_t f = 0;
  const TSourceLabel* label = SourceOf(id, &f);
  if (label == nullptr) return FilePlaceOf(id);
  return TPlace{files_[f].source->path, label->line};
}

TPlace TLabelSources::StoredPlaceOf(TLabelId id, int n) const {
  std::size_t f = 0;
  const TSourceLabel* label = SourceOf(id, &f);
  if (label == nullptr) return FilePlaceOf(id);
  if (n >= 1 && n <= static_cast<int>(label->stored.size())) {
    return TPlace{files_[f].source->path, label->stored[static_cast<std::size_t>(n - 1)].number};
  }
  return TPlace{files_[f].source->path, label->line};
}

TPlace TLabelSources::LabelPlace(std::string_view name) const {
  TLabelId id = 0;
  // A name that merely got its number from IdOf is found too, but it has no label line, so it goes
  // on to the search by tags.
  if (FindId(name, id) && id < first_.size()) return LabelPlaceOf(id);
  // A question written only as its tags (its own label line misspelt or
  // lost) is found at the first of them.
  if (!firstTagsMade_) {
    firstTagsMade_ = true;
    for (const TSourceEntry& file : files_) {
      if (!file.source) continue;
      for (const TSourceLabel& label : file.source->labels) {
        // Every dot ends a prefix: A.B.C is entered under both A and A.B. emplace keeps the first
        // place found, in file and label order.
        for (std::size_t dot = label.name.find('.'); dot != std::string_view::npos;
             dot = label.name.find('.', dot + 1)) {
          firstTags_.emplace(label.name.substr(0, dot), TPlace{file.source->path, label.line});
        }
      }
    }
  }
  const auto it = firstTags_.find(LabelKeyOf(name));
  return it != firstTags_.end() ? it->second : TPlace{fallback_, 0};
}

TPlace TLabelSources::StoredPlace(std::string_view name, int n) const {
  TLabelId id = 0;
  return FindId(name, id) ? StoredPlaceOf(id, n) : TPlace{fallback_, 0};
}

TPlace TLabelSources::PlaceHolding(std::string_view name, const std::string& needle) const {
  std::size_t f = 0;
  const TSourceLabel* label = Find(name, &f);
  if (label == nullptr) return TPlace{fallback_, 0};
  const std::string wanted = UpperCase(needle);
  for (const TSourceLine& line : label->stored) {
    // The needle may stand anywhere in the line, so "q1" also matches a line holding "Q10", and an
    // empty needle matches the first stored line.
    if (UpperCase(line.text).find(wanted) != std::string::npos) return TPlace{files_[f].source->path, line.number};
  }
  return TPlace{files_[f].source->path, label->line};
}

}  // namespace mero
