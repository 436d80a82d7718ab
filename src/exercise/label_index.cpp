// The in-memory label index: entries in file order with a first-match hash
// index and a lazily built name order for prefix queries.
#include "exercise/label_index.h"

#include <algorithm>

namespace mero {

void TLabelIndex::Add(std::string name, std::int32_t offset) {
  // The entry that was last until now becomes a candidate.
  if (!entries_.empty()) {
    const std::size_t prev = entries_.size() - 1;
    if (!entries_[prev].name.empty()) first_.try_emplace(entries_[prev].name, prev);
  }
  entries_.push_back(TLabelEntry{std::move(name), offset});
  sortedValid_ = false;
}

void TLabelIndex::Clear() {
  entries_.clear();
  first_.clear();
  sorted_.clear();
  sortedValid_ = false;
}

long TLabelIndex::Find(std::string_view name) const {
  if (name.empty()) return -1;
  const auto it = first_.find(name);
  if (it == first_.end()) return -1;
  return static_cast<long>(it->second);
}

void TLabelIndex::BuildSorted() const {
  sorted_.clear();
  if (entries_.empty()) return;
  for (std::size_t i = 0; i + 1 < entries_.size(); ++i) {
    if (!entries_[i].name.empty()) sorted_.push_back(i);
  }
  std::stable_sort(sorted_.begin(), sorted_.end(), [this](std::size_t a, std::size_t b) {
    return entries_[a].name < entries_[b].name;
  });
  sortedValid_ = true;
}

void TLabelIndex::FindPrefix(std::string_view prefix, std::vector<std::size_t>& out) const {
  if (!sortedValid_) BuildSorted();
  auto it = std::lower_bound(sorted_.begin(), sorted_.end(), prefix,
                             [this](std::size_t i, std::string_view p) {
                               return std::string_view(entries_[i].name) < p;
                             });
  const std::size_t from = out.size();
  for (; it != sorted_.end(); ++it) {
    const std::string& name = entries_[*it].name;
    if (name.compare(0, prefix.size(), prefix) != 0) break;
    out.push_back(*it);
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end());
}

}  // namespace mero
