// The in-memory label index: the entries in the compiled file's own form,
// read where they lie; names found through hash buckets filled in one pass
// before the first lookup, tag prefixes answered by one look at every name
// and, once such looks add up, by prefix groups.
#include "exercise/label_index.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>
#include <utility>

namespace mero {

namespace {

// Looks at every name before the groups are built instead: a group build
// costs a few looks.
constexpr int kLooksBeforeGroups = 8;

// Names per hash bucket, about: few enough buckets for the pass that fills
// them to write to them all from the cache, few enough names in one for a
// bucket to be sorted at once when a lookup first needs it.
constexpr std::size_t kBucketSize = 256;
// A bucket's names are kept in blocks of this many starts, chained.
constexpr std::size_t kBlock = 32;
// Indexes of this many candidates and more are bucketed by a few threads,
// each taking a part of the entries (a part of at least half this many).
constexpr std::size_t kThreadedFrom = 200000;
constexpr std::size_t kMostParts = 4;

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

// The buckets: for each part of the entries, every bucket's starts in chained
// blocks, in file order; a bucket is its chains of every part one after the
// other. A bucket sorted for lookups keeps hash << 32 | start, by hash and
// then start, so the first of equal names comes first.
struct TLabelIndex::Buckets {
  struct Part {
    std::vector<std::uint32_t> first;  // by bucket: first and last block + 1, 0 for none
    std::vector<std::uint32_t> last;
    std::vector<std::uint32_t> fill;   // by bucket: starts in it
    std::vector<std::uint32_t> next;   // by block: the next block + 1
    std::unique_ptr<std::uint32_t[]> pool;  // blocks of kBlock starts
    std::uint32_t blocks = 0;
  };

  unsigned bits = 0;
  std::size_t made = 0;  // candidates bucketed
  std::vector<Part> parts;
  std::vector<std::uint32_t> sizes;  // by bucket, in all parts
  std::vector<std::vector<std::uint64_t>> sorted;

  std::uint32_t BucketOf(std::uint32_t hash) const { return bits == 0 ? 0u : hash >> (32 - bits); }

  // Puts the candidates [from, to), the first starting at at, into part p.
  void Fill(const TLabelIndex& index, Part& p, std::size_t from, std::size_t to, std::uint32_t at) const {
    const std::size_t buckets = std::size_t{1} << bits;
    p.first.assign(buckets, 0);
    p.last.assign(buckets, 0);
    p.fill.assign(buckets, 0);
    const std::size_t most = (to - from) / kBlock + buckets + 1;
    p.next.assign(most, 0);
    p.pool.reset(new std::uint32_t[most * kBlock]);
    for (std::size_t i = from; i < to; ++i, at = index.NextAt(at)) {
      const std::string_view name = index.NameAt(at);
      if (name.empty()) continue;
      const std::uint32_t b = BucketOf(KeptHash(name, index.limit_));
      std::uint32_t& fill = p.fill[b];
      if (fill % kBlock == 0) {
        const std::uint32_t block = ++p.blocks;
        if (p.last[b] != 0) {
          p.next[p.last[b] - 1] = block;
        } else {
          p.first[b] = block;
        }
        p.last[b] = block;
      }
      p.pool[(p.last[b] - 1) * kBlock + fill % kBlock] = at;
      ++fill;
    }
  }

  // The bucket's starts with their hashes, sorted (once).
  const std::vector<std::uint64_t>& Sorted(const TLabelIndex& index, std::uint32_t b) {
    std::vector<std::uint64_t>& s = sorted[b];
    if (!s.empty() || sizes[b] == 0) return s;
    s.reserve(sizes[b]);
    for (const Part& p : parts) {
      std::uint32_t left = p.fill[b];
      for (std::uint32_t block = p.first[b]; block != 0 && left > 0; block = p.next[block - 1]) {
        const std::uint32_t* starts = p.pool.get() + (block - 1) * kBlock;
        const std::uint32_t here = std::min<std::uint32_t>(left, kBlock);
        for (std::uint32_t k = 0; k < here; ++k) {
          s.push_back(std::uint64_t{KeptHash(index.NameAt(starts[k]), index.limit_)} << 32 | starts[k]);
        }
        left -= here;
      }
    }
    std::sort(s.begin(), s.end());
    return s;
  }
};

TLabelIndex::TLabelIndex() = default;
TLabelIndex::TLabelIndex(TLabelIndex&&) noexcept = default;
TLabelIndex& TLabelIndex::operator=(TLabelIndex&&) noexcept = default;
TLabelIndex::~TLabelIndex() = default;

std::int32_t TLabelIndex::OffsetAt(std::uint32_t at) const {
  const auto* o = reinterpret_cast<const unsigned char*>(data_ + at + 1 + static_cast<unsigned char>(data_[at]));
  return static_cast<std::int32_t>(std::uint32_t{o[0]} | std::uint32_t{o[1]} << 8 |
                                   std::uint32_t{o[2]} << 16 | std::uint32_t{o[3]} << 24);
}

std::uint32_t TLabelIndex::AtOf(std::size_t i) const {
  if (i + 1 >= count_) return lastAt_;
  // From the entry given last when it lies between i's mark and i (a listing
  // in file order takes one step a name), from i's mark otherwise.
  const std::size_t mark = i / kMarkEvery;
  std::size_t from = mark * kMarkEvery;
  std::uint32_t at = marks_[mark];
  if (cursorEntry_ <= i && cursorEntry_ >= from) {
    from = cursorEntry_;
    at = cursorAt_;
  }
  for (; from < i; ++from) at = NextAt(at);
  cursorEntry_ = i;
  cursorAt_ = at;
  return at;
}

std::size_t TLabelIndex::EntryAt(std::uint32_t at) const {
  const auto mark = static_cast<std::size_t>(std::upper_bound(marks_.begin(), marks_.end(), at) - marks_.begin()) - 1;
  std::size_t entry = mark * kMarkEvery;
  for (std::uint32_t here = marks_[mark]; here < at && entry + 2 < count_; here = NextAt(here)) ++entry;
  return entry;
}

TLabelEntry TLabelIndex::operator[](std::size_t i) const {
  const std::uint32_t at = AtOf(i);
  return {NameAt(at), OffsetAt(at)};
}

void TLabelIndex::Add(std::string_view name, std::int32_t offset) {
  if (view_.Mapped()) {
    // Entries read in place become entries of the index's own.
    TEntryBytes own;
    own.Append(std::string_view(data_, lastAt_ + 5 + static_cast<unsigned char>(data_[lastAt_])));
    bytes_ = std::move(own);
    base_ = 0;
    view_.Unmap();
  }
  const std::size_t length = std::min<std::size_t>(name.size(), 255);
  char entry[1 + 255 + 4];
  entry[0] = static_cast<char>(length);
  std::memcpy(entry + 1, name.data(), length);
  const auto u = static_cast<std::uint32_t>(offset);
  for (int k = 0; k < 4; ++k) entry[1 + length + k] = static_cast<char>((u >> (8 * k)) & 0xFF);
  const auto at = static_cast<std::uint32_t>(bytes_.Size() - base_);
  bytes_.Append(std::string_view(entry, 1 + length + 4));
  if (count_ % kMarkEvery == 0) marks_.push_back(at);
  ++count_;
  lastAt_ = at;
  data_ = bytes_.Data() + base_;
  limit_ = bytes_.Data() + bytes_.Size();
  look_.valid = false;
}

void TLabelIndex::Took(std::size_t count, std::vector<std::uint32_t> marks) {
  count_ = count;
  marks_ = std::move(marks);
  cursorEntry_ = 0;
  cursorAt_ = 0;
  // The last entry, from its mark.
  std::uint32_t at = marks_[(count - 1) / kMarkEvery];
  for (std::size_t i = (count - 1) / kMarkEvery * kMarkEvery; i + 1 < count; ++i) {
    at += 5 + static_cast<unsigned char>(data_[at]);
  }
  lastAt_ = at;
}

void TLabelIndex::Adopt(TEntryBytes bytes, std::size_t at, std::size_t count, std::vector<std::uint32_t> marks) {
  Clear();
  bytes_ = std::move(bytes);
  base_ = at;
  data_ = bytes_.Data() + at;
  limit_ = data_ + bytes_.Size();
  Took(count, std::move(marks));
}

void TLabelIndex::Adopt(TMappedFile view, std::size_t at, std::size_t size, std::size_t count,
                        std::vector<std::uint32_t> marks) {
  Clear();
  view_ = std::move(view);
  data_ = view_.Data() + at;
  // The view goes on past the entries (the text area, then zeros).
  limit_ = data_ + size;
  if (view_.Size() > at + size) limit_ = view_.Data() + view_.Size();
  Took(count, std::move(marks));
}

void TLabelIndex::Forget() {
  buckets_.reset();
  look_ = Look{};
  looks_ = 0;
  groupTable_.clear();
  groups_.clear();
  members_.clear();
  grouped_ = 0;
  groupedAt_ = 0;
}

void TLabelIndex::Clear() {
  bytes_ = TEntryBytes();
  view_.Unmap();
  base_ = 0;
  data_ = nullptr;
  limit_ = nullptr;
  count_ = 0;
  lastAt_ = 0;
  marks_.clear();
  cursorEntry_ = 0;
  cursorAt_ = 0;
  Forget();
}

void TLabelIndex::BucketCandidates() const {
  const std::size_t n = Candidates();
  if (buckets_ != nullptr && buckets_->made == n) return;
  auto made = std::make_unique<Buckets>();
  Buckets& b = *made;
  while ((std::size_t{1} << b.bits) * kBucketSize < n && b.bits < 24) ++b.bits;
  const std::size_t buckets = std::size_t{1} << b.bits;
  // Parts that begin at a mark, so each knows where its first entry starts.
  std::size_t parts = 1;
  if (n >= kThreadedFrom) {
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    parts = std::min({kMostParts, n / (kThreadedFrom / 2), processors});
  }
  b.parts.resize(parts);
  std::vector<std::size_t> from(parts + 1, n);
  for (std::size_t p = 0; p < parts; ++p) from[p] = n / parts * p / kMarkEvery * kMarkEvery;
  std::vector<std::thread> helpers;
  std::vector<char> failed(parts, 0);
  auto fill = [&](std::size_t p) {
    try {
      b.Fill(*this, b.parts[p], from[p], from[p + 1], marks_[from[p] / kMarkEvery]);
    } catch (...) {
      failed[p] = 1;
    }
  };
  for (std::size_t p = 1; p < parts; ++p) {
    try {
      helpers.emplace_back(fill, p);
    } catch (...) {
      fill(p);  // no thread to be had: this one does the part
    }
  }
  fill(0);
  for (std::thread& t : helpers) t.join();
  for (char f : failed) {
    if (f != 0) throw std::bad_alloc();
  }
  b.sizes.assign(buckets, 0);
  for (const Buckets::Part& p : b.parts) {
    for (std::size_t k = 0; k < buckets; ++k) b.sizes[k] += p.fill[k];
  }
  b.sorted.resize(buckets);
  b.made = n;
  buckets_ = std::move(made);
}

long TLabelIndex::FindAt(std::string_view name) const {
  if (name.empty() || Candidates() == 0) return -1;
  BucketCandidates();
  const std::uint32_t hash = KeptHash(name);
  const std::vector<std::uint64_t>& s = buckets_->Sorted(*this, buckets_->BucketOf(hash));
  for (auto it = std::lower_bound(s.begin(), s.end(), std::uint64_t{hash} << 32);
       it != s.end() && static_cast<std::uint32_t>(*it >> 32) == hash; ++it) {
    const auto at = static_cast<std::uint32_t>(*it);
    if (NameAt(at) == name) return at;
  }
  return -1;
}

long TLabelIndex::Find(std::string_view name) const {
  const long at = FindAt(name);
  return at < 0 ? -1 : static_cast<long>(EntryAt(static_cast<std::uint32_t>(at)));
}

bool TLabelIndex::FindText(std::string_view name, std::int32_t& offset, std::int32_t& end) const {
  const long found = FindAt(name);
  if (found < 0) return false;
  const auto at = static_cast<std::uint32_t>(found);
  offset = OffsetAt(at);
  end = OffsetAt(NextAt(at));
  return true;
}

void TLabelIndex::GroupCandidates() const {
  const std::size_t n = Candidates();
  std::uint32_t at = groupedAt_;
  for (std::size_t i = grouped_; i < n; ++i, at = NextAt(at)) {
    const std::string_view name = NameAt(at);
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
      for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t kept = groupTable_[slot];
        if (kept == 0) {
          groupTable_[slot] = SlotOf(hash, groups_.size());
          groups_.push_back({at, static_cast<std::uint32_t>(k + 1), member, member});
          break;
        }
        Group& g = groups_[ItemIn(kept)];
        if (HashIn(kept) == hash && g.length == prefix.size() && NameAt(g.at).substr(0, g.length) == prefix) {
          members_[g.tail].next = member + 1;
          g.tail = member;
          break;
        }
      }
    }
  }
  if (n > grouped_) {
    grouped_ = n;
    groupedAt_ = at;
  }
}

void TLabelIndex::FindPrefix(std::string_view prefix, std::vector<std::size_t>& out) const {
  const std::size_t n = Candidates();
  const bool tags = !prefix.empty() && IsTagMark(prefix.back());
  if (!tags) {
    std::uint32_t at = 0;
    for (std::size_t i = 0; i < n; ++i, at = NextAt(at)) {
      const std::string_view name = NameAt(at);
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
      look_.marks.clear();
      std::uint32_t at = 0;
      for (std::size_t i = 0; i < n; ++i, at = NextAt(at)) {
        const std::string_view name = NameAt(at);
        if (name.size() > base.size() && IsTagMark(name[base.size()]) &&
            std::memcmp(name.data(), base.data(), base.size()) == 0) {
          look_.found.push_back(i);
          look_.marks.push_back(name[base.size()]);
        }
      }
      look_.valid = true;
    }
    for (std::size_t k = 0; k < look_.found.size(); ++k) {
      if (look_.marks[k] == prefix.back()) out.push_back(look_.found[k]);
    }
    return;
  }
  GroupCandidates();
  if (groupTable_.empty()) return;
  const std::uint32_t hash = KeptHash(prefix);
  const std::size_t mask = groupTable_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t kept = groupTable_[slot];
    if (kept == 0) return;
    const Group& g = groups_[ItemIn(kept)];
    if (HashIn(kept) != hash || g.length != prefix.size() || NameAt(g.at).substr(0, g.length) != prefix) {
      continue;
    }
    for (std::uint32_t m = g.head + 1; m != 0; m = members_[m - 1].next) out.push_back(members_[m - 1].entry);
    return;
  }
}

}  // namespace mero
