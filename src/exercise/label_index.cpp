// The in-memory label index: the entries in the compiled file's own form,
// names found through hash buckets made by a counting sort before the first
// lookup, tag prefixes answered by one look at every name and, once such
// looks add up, by prefix groups.
#include "exercise/label_index.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace mero {

namespace {

// Looks at every name before the groups are built instead: a group build
// costs a few looks.
constexpr int kLooksBeforeGroups = 8;

// Names per hash bucket, about: few enough buckets for the counting sort to
// write to them all from the cache.
constexpr std::size_t kBucketSize = 1024;

// A 64-bit hash of a short name, eight bytes at a time. When the bytes after
// the name may be read (up to end), its last word is read whole and masked.
std::uint64_t HashOf(std::string_view s, const char* end = nullptr) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = s.size() * kMul;
  const char* p = s.data();
  std::size_t n = s.size();
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * kMul;
    h ^= h >> 29;
  }
  if (n > 0) {
    std::uint64_t w = 0;
    if (end != nullptr && end - p >= 8) {
      // The bytes past the name masked off: the word memcpy of n bytes gives.
      std::memcpy(&w, p, 8);
      if constexpr (std::endian::native == std::endian::little) {
        w &= ~std::uint64_t{0} >> (8 * (8 - n));
      } else {
        w &= ~std::uint64_t{0} << (8 * (8 - n));
      }
    } else {
      std::memcpy(&w, p, n);
    }
    h = (h ^ w) * kMul;
    h ^= h >> 29;
  }
  h *= 0xD6E8FEB86659FD93ull;
  return h ^ (h >> 32);
}

// The half of the hash kept in a table slot, which also picks the slot.
std::uint32_t KeptHash(std::string_view s, const char* end = nullptr) {
  return static_cast<std::uint32_t>(HashOf(s, end) >> 32);
}

std::uint64_t SlotOf(std::uint32_t hash, std::size_t item) {
  return std::uint64_t{hash} << 32 | static_cast<std::uint32_t>(item + 1);
}
std::uint32_t HashIn(std::uint64_t slot) { return static_cast<std::uint32_t>(slot >> 32); }
std::size_t ItemIn(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - 1; }

// The table size for items: a power of two at least twice as large.
std::size_t TableSizeFor(std::size_t items) {
  std::size_t size = 16;
  while (size < 2 * items) size *= 2;
  return size;
}

// Puts every slot of an old table into a larger one, by the kept hashes.
void Regrow(std::vector<std::uint64_t>& table, std::size_t size) {
  std::vector<std::uint64_t> old(size, 0);
  old.swap(table);
  const std::size_t mask = size - 1;
  for (const std::uint64_t slot : old) {
    if (slot == 0) continue;
    std::size_t at = HashIn(slot) & mask;
    while (table[at] != 0) at = (at + 1) & mask;
    table[at] = slot;
  }
}

bool IsTagMark(char c) { return c == '.' || c == '-'; }

}  // namespace

TEntryBytes::TEntryBytes(TEntryBytes&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

TEntryBytes& TEntryBytes::operator=(TEntryBytes&& other) noexcept {
  bytes_ = std::move(other.bytes_);
  size_ = std::exchange(other.size_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
  return *this;
}

void TEntryBytes::Free::operator()(char* p) const { std::free(p); }

void TEntryBytes::Reserve(std::size_t n) {
  if (n <= capacity_) return;
  // realloc: a large block moves by remapping its pages, not by copying, and
  // pages never written cost no memory.
  char* p = static_cast<char*>(std::realloc(bytes_.get(), n));
  if (p == nullptr) throw std::bad_alloc();
  (void)bytes_.release();
  bytes_.reset(p);
  capacity_ = n;
}

void TEntryBytes::Resize(std::size_t n) {
  if (n > capacity_) Reserve(std::max(n, capacity_ + capacity_ / 2));
  size_ = n;
}

void TEntryBytes::Append(std::string_view bytes) {
  const std::size_t at = size_;
  Resize(size_ + bytes.size());
  std::memcpy(bytes_.get() + at, bytes.data(), bytes.size());
}

std::int32_t TLabelIndex::OffsetOf(std::size_t i) const {
  const auto* e = reinterpret_cast<const unsigned char*>(bytes_.Data() + starts_[i]);
  const unsigned char* o = e + 1 + e[0];
  return static_cast<std::int32_t>(std::uint32_t{o[0]} | std::uint32_t{o[1]} << 8 |
                                   std::uint32_t{o[2]} << 16 | std::uint32_t{o[3]} << 24);
}

void TLabelIndex::Add(std::string_view name, std::int32_t offset) {
  const std::size_t length = std::min<std::size_t>(name.size(), 255);
  char entry[1 + 255 + 4];
  entry[0] = static_cast<char>(length);
  std::memcpy(entry + 1, name.data(), length);
  const auto u = static_cast<std::uint32_t>(offset);
  for (int k = 0; k < 4; ++k) entry[1 + length + k] = static_cast<char>((u >> (8 * k)) & 0xFF);
  starts_.push_back(static_cast<std::uint32_t>(bytes_.Size()));
  bytes_.Append(std::string_view(entry, 1 + length + 4));
  look_.valid = false;
}

void TLabelIndex::Adopt(TEntryBytes bytes, std::vector<std::uint32_t> starts,
                        std::vector<std::uint32_t> hashes) {
  Clear();
  bytes_ = std::move(bytes);
  starts_ = std::move(starts);
  if (hashes.size() == starts_.size()) hashes_ = std::move(hashes);
}

std::uint32_t TLabelIndex::HashOfName(std::string_view name, const char* end) { return KeptHash(name, end); }

void TLabelIndex::Forget() {
  order_.reset();
  bucketStarts_.clear();
  bucketSorted_.clear();
  hashes_.clear();
  bucketBits_ = 0;
  bucketed_ = 0;
  look_ = Look{};
  looks_ = 0;
  groupTable_.clear();
  groups_.clear();
  members_.clear();
  grouped_ = 0;
}

void TLabelIndex::Clear() {
  bytes_ = TEntryBytes();
  starts_.clear();
  Forget();
}

void TLabelIndex::BucketCandidates() const {
  const std::size_t n = Candidates();
  if (bucketed_ == n && !bucketStarts_.empty()) return;
  unsigned bits = 0;
  while ((std::size_t{1} << bits) * kBucketSize < n && bits < 24) ++bits;
  bucketBits_ = bits;
  const std::size_t buckets = std::size_t{1} << bits;
  auto bucketOf = [bits](std::uint32_t hash) { return bits == 0 ? 0u : hash >> (32 - bits); };
  // The hashes, unless the loader made them; how many names fall in each bucket.
  const char* end = bytes_.Data() + bytes_.Size();
  if (hashes_.size() != Size()) {
    hashes_.resize(Size());
    for (std::size_t i = 0; i < n; ++i) hashes_[i] = KeptHash(NameOf(i), end);
  }
  bucketStarts_.assign(buckets + 1, 0);
  bucketSorted_.assign(buckets, false);
  std::size_t named = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (NameOf(i).empty()) continue;
    ++bucketStarts_[bucketOf(hashes_[i]) + 1];
    ++named;
  }
  for (std::size_t b = 0; b < buckets; ++b) bucketStarts_[b + 1] += bucketStarts_[b];
  // Every name to its bucket, in file order: the first of equal names comes
  // first in its bucket.
  order_.reset(new std::uint64_t[named]);
  std::vector<std::uint32_t> next(bucketStarts_.begin(), bucketStarts_.end() - 1);
  for (std::size_t i = 0; i < n; ++i) {
    if (NameOf(i).empty()) continue;
    const std::uint32_t hash = hashes_[i];
    order_[next[bucketOf(hash)]++] = std::uint64_t{hash} << 32 | static_cast<std::uint32_t>(i);
  }
  hashes_ = {};
  bucketed_ = n;
}

long TLabelIndex::Find(std::string_view name) const {
  if (name.empty()) return -1;
  BucketCandidates();
  const std::uint32_t hash = KeptHash(name);
  const std::uint32_t bucket = bucketBits_ == 0 ? 0u : hash >> (32 - bucketBits_);
  std::uint64_t* first = order_.get() + bucketStarts_[bucket];
  std::uint64_t* last = order_.get() + bucketStarts_[bucket + 1];
  // By hash, then by entry: equal names keep their file order.
  if (!bucketSorted_[bucket]) {
    std::sort(first, last);
    bucketSorted_[bucket] = true;
  }
  for (const std::uint64_t* it = std::lower_bound(first, last, std::uint64_t{hash} << 32);
       it != last && static_cast<std::uint32_t>(*it >> 32) == hash; ++it) {
    const auto entry = static_cast<std::uint32_t>(*it);
    if (NameOf(entry) == name) return entry;
  }
  return -1;
}

void TLabelIndex::GroupCandidates() const {
  const std::size_t n = Candidates();
  for (std::size_t i = grouped_; i < n; ++i) {
    const std::string_view name = NameOf(i);
    for (std::size_t k = 0; k < name.size(); ++k) {
      if (!IsTagMark(name[k])) continue;
      const std::string_view prefix = name.substr(0, k + 1);
      if (groupTable_.size() < TableSizeFor(groups_.size() + 1)) {
        Regrow(groupTable_, TableSizeFor(std::max(groups_.size() + 1, n / 2)));
      }
      const std::size_t mask = groupTable_.size() - 1;
      const std::uint32_t hash = KeptHash(prefix);
      const auto member = static_cast<std::uint32_t>(members_.size());
      members_.push_back({static_cast<std::uint32_t>(i), 0});
      for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const std::uint64_t slot = groupTable_[at];
        if (slot == 0) {
          groupTable_[at] = SlotOf(hash, groups_.size());
          groups_.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(k + 1), member, member});
          break;
        }
        Group& g = groups_[ItemIn(slot)];
        if (HashIn(slot) == hash && g.length == prefix.size() &&
            NameOf(g.entry).substr(0, g.length) == prefix) {
          members_[g.tail].next = member + 1;
          g.tail = member;
          break;
        }
      }
    }
  }
  grouped_ = std::max(grouped_, n);
}

void TLabelIndex::FindPrefix(std::string_view prefix, std::vector<std::size_t>& out) const {
  const std::size_t n = Candidates();
  const bool tags = !prefix.empty() && IsTagMark(prefix.back());
  if (!tags) {
    for (std::size_t i = 0; i < n; ++i) {
      const std::string_view name = NameOf(i);
      if (!name.empty() && name.substr(0, prefix.size()) == prefix) out.push_back(i);
    }
    return;
  }
  const std::string_view base = prefix.substr(0, prefix.size() - 1);
  if (looks_ < kLooksBeforeGroups && grouped_ == 0) {
    // One look gives the base's '.' tags and its '-' tags: the question block
    // and its branches ask for both.
    if (!look_.valid || look_.base != base) {
      ++looks_;
      look_.base = std::string(base);
      look_.found.clear();
      for (std::size_t i = 0; i < n; ++i) {
        const std::string_view name = NameOf(i);
        if (name.size() > base.size() && IsTagMark(name[base.size()]) &&
            std::memcmp(name.data(), base.data(), base.size()) == 0) {
          look_.found.push_back(i);
        }
      }
      look_.valid = true;
    }
    for (std::size_t i : look_.found) {
      if (NameOf(i)[base.size()] == prefix.back()) out.push_back(i);
    }
    return;
  }
  GroupCandidates();
  if (groupTable_.empty()) return;
  const std::uint32_t hash = KeptHash(prefix);
  const std::size_t mask = groupTable_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const std::uint64_t slot = groupTable_[at];
    if (slot == 0) return;
    const Group& g = groups_[ItemIn(slot)];
    if (HashIn(slot) != hash || g.length != prefix.size() || NameOf(g.entry).substr(0, g.length) != prefix) {
      continue;
    }
    for (std::uint32_t m = g.head + 1; m != 0; m = members_[m - 1].next) out.push_back(members_[m - 1].entry);
    return;
  }
}

}  // namespace mero
