// Tables of the check: names to numbers, and a set of 64-bit keys, each one
// open-addressed array that doubles before it is half full, so that a look
// costs a probe of a flat array and no allocation. Names hash as the label
// index's buckets hash them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace mero {

// Names to numbers. The names are those of a list the caller keeps (number
// n is named names[n], a view the caller keeps alive); the table holds the
// numbers of the names it was given.
class TNameTable {
 public:
  explicit TNameTable(const std::vector<std::string_view>& names) : names_(names) {}

  // Room for names in all without growing.
  void Reserve(std::size_t names);
  // Adds number id under its name, unless a number is there already: the
  // number the name has.
  std::uint32_t Insert(std::uint32_t id);
  // Insert of the numbers first, first + 1, ... in turn, each one's result
  // appended to numbers (a number with an empty name is its own and is not
  // added); the table's places are fetched a few names ahead.
  void InsertRange(std::uint32_t first, std::uint32_t count, std::vector<std::uint32_t>& numbers);
  bool Find(std::string_view name, std::uint32_t& id) const;
  void Clear();

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t id = 0;  // the number + 1; 0 when free
  };
  void Grow(std::size_t slots);
  std::size_t Probe(std::string_view name, std::uint32_t hash) const;
  std::uint32_t InsertHashed(std::uint32_t id, std::uint32_t hash);

  const std::vector<std::string_view>& names_;
  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

// A set of 64-bit keys (below the largest).
class TKeySet {
 public:
  // True when key was not in the set (it is now).
  bool Insert(std::uint64_t key);
  void Clear();

 private:
  void Grow(std::size_t slots);
  std::vector<std::uint64_t> slots_;  // key + 1; 0 when free
  std::size_t size_ = 0;
};

}  // namespace mero
