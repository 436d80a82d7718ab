// Open addressing with linear probing over a power-of-two array.
#include "check/name_table.h"

#include "exercise/name_hash.h"

#include <algorithm>

namespace mero {

namespace {

// The tables take a slot from a hash's low bits, so the shifts and the multiply carry the high
// bits of a key down into them; keys differing only high up would otherwise share one slot.
std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return h;
}

// Keeps the array at most half full and a power of two, which the masks rely on: 8 items give 16
// slots, 9 give 32.
std::size_t SlotsFor(std::size_t items) {
  std::size_t slots = 16;
  while (slots < items * 2) slots *= 2;
  return slots;
}

}  // namespace

void TNameTable::Reserve(std::size_t names) {
  if (SlotsFor(names) > slots_.size()) Grow(SlotsFor(names));
}

void TNameTable::Clear() {
  slots_.clear();
  size_ = 0;
}

// Positions depend on the mask, so entries are placed anew, from their stored hashes without
// reading the names. Entries are already distinct, so only a free slot is sought.
void TNameTable::Grow(std::size_t slots) {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(slots, Slot{});
  for (const Slot& slot : old) {
    if (slot.id == 0) continue;
    std::size_t at = slot.hash & (slots_.size() - 1);
    while (slots_[at].id != 0) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = slot;
  }
}

// Gives the slot holding the name, or the free one where it belongs. The array must not be empty;
// the free half ends the loop.
std::size_t TNameTable::Probe(std::string_view name, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.id == 0 || (slot.hash == hash && names_[slot.id - 1] == name)) return at;
  }
}

std::uint32_t TNameTable::InsertHashed(std::uint32_t id, std::uint32_t hash) {
  if (slots_.empty() || (size_ + 1) * 2 > slots_.size()) Grow(SlotsFor(size_ + 1));
  const std::size_t at = Probe(names_[id], hash);
  // A name already present keeps its first id, which the caller gets back instead of its own.
  if (slots_[at].id != 0) return slots_[at].id - 1;
  // Ids are stored plus one, since 0 marks a free slot.
  slots_[at] = Slot{hash, id + 1};
  ++size_;
  return id;
}

std::uint32_t TNameTable::Insert(std::uint32_t id) {
  return InsertHashed(id, NameHash(names_[id]));
}

void TNameTable::InsertRange(std::uint32_t first, std::uint32_t count, std::vector<std::uint32_t>& numbers) {
  // Room for the whole range is made first, so no insertion below moves the slots being
  // prefetched.
  Reserve(size_ + count);
  constexpr std::uint32_t kAhead = 16;
  std::uint32_t hashes[kAhead];
  for (std::uint32_t start = 0; start < count; start += kAhead) {
    const std::uint32_t n = std::min(kAhead, count - start);
    for (std::uint32_t i = 0; i < n; ++i) {
      hashes[i] = NameHash(names_[first + start + i]);
      __builtin_prefetch(&slots_[hashes[i] & (slots_.size() - 1)]);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::uint32_t id = first + start + i;
      // An empty name stays out of the table and keeps its own id.
      numbers.push_back(names_[id].empty() ? id : InsertHashed(id, hashes[i]));
    }
  }
}

// When the name is absent, id is left untouched.
bool TNameTable::Find(std::string_view name, std::uint32_t& id) const {
  if (slots_.empty()) return false;
  const std::size_t at = Probe(name, NameHash(name));
  if (slots_[at].id == 0) return false;
  id = slots_[at].id - 1;
  return true;
}

void TKeySet::Clear() {
  slots_.clear();
  size_ = 0;
}

void TKeySet::Grow(std::size_t slots) {
  std::vector<std::uint64_t> old;
  old.swap(slots_);
  slots_.assign(slots, 0);
  for (std::uint64_t stored : old) {
    if (stored == 0) continue;
    std::size_t at = Mix(stored) & (slots_.size() - 1);
    while (slots_[at] != 0) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = stored;
  }
}

bool TKeySet::Insert(std::uint64_t key) {
  if (slots_.empty() || (size_ + 1) * 2 > slots_.size()) Grow(SlotsFor(size_ + 1));
  // Stored plus one, so that key 0 differs from a free slot.
  const std::uint64_t stored = key + 1;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = Mix(stored) & mask;; at = (at + 1) & mask) {
    if (slots_[at] == stored) return false;
    if (slots_[at] == 0) {
      slots_[at] = stored;
      ++size_;
      return true;
    }
  }
}

}  // namespace mero
