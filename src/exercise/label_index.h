// The in-memory label index of one compiled exercise: its entries in file
// order, a hash index giving the first entry of each name, and a name-sorted
// order for prefix queries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mero {

struct TLabelEntry {
  std::string name;         // capitals, without the colon; empty in the end entry
  std::int32_t offset = 0;  // absolute offset of the label's first stored line
};

class TLabelIndex {
 public:
  void Add(std::string name, std::int32_t offset);
  void Clear();
  void Reserve(std::size_t n) { entries_.reserve(n); }

  bool Empty() const { return entries_.empty(); }
  std::size_t Size() const { return entries_.size(); }
  const TLabelEntry& operator[](std::size_t i) const { return entries_[i]; }
  const std::vector<TLabelEntry>& Entries() const { return entries_; }

  // Index of the first entry named name among the candidates (every entry but
  // the last), or -1. name is already in capitals without the colon.
  long Find(std::string_view name) const;

  // Appends to out, in file order, the indexes of the candidates with a
  // non-empty name that begins with prefix.
  void FindPrefix(std::string_view prefix, std::vector<std::size_t>& out) const;

 private:
  void BuildSorted() const;

  std::vector<TLabelEntry> entries_;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>{}(s);
    }
  };
  // First entry of every name; the last entry is never entered.
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> first_;
  mutable std::vector<std::size_t> sorted_;  // candidates by (name, position)
  mutable bool sortedValid_ = false;
};

}  // namespace mero
