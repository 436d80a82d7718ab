// The in-memory label index: the entries in the compiled file's own form,
// read where they lie; names and the tags of a base without marks found
// through the hash buckets; other tag prefixes answered by one look at every
// name and, once such looks add up, by prefix groups.
#include "exercise/label_index.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "exercise/label_bucket_fill.h"
#include "exercise/name_hash.h"

namespace mero {

namespace {

// Looks at every name before the groups are built instead: a group build
// costs a few looks.
constexpr int kLooksBeforeGroups = 8;

// The item is kept plus one so that a slot of 0 can mean empty: hash 0 with item 0 gives 1, and
// hash 5 with item 0 gives 0x500000001.
std::uint64_t SlotOf(std::uint32_t hash, std::size_t item) {
  return std::uint64_t{hash} << 32 | static_cast<std::uint32_t>(item + 1);
}
std::uint32_t HashIn(std::uint64_t slot) { return static_cast<std::uint32_t>(slot >> 32); }
// Only for a slot in use: an empty one would give 4294967295.
std::size_t ItemIn(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - 1; }

// The table size for items: a power of two at least twice as large.
std::size_t TableSizeFor(std::size_t items) {
  // 8 items fit in 16 slots, 9 need 32. At least half the slots stay empty, which keeps probe runs
  // short and lets a search for an absent item end.
  std::size_t size = 16;
  while (size < 2 * items) size *= 2;
  return size;
}

// Puts every slot of an old table into a larger one, by the hashes kept.
void Regrow(std::vector<std::uint64_t>& table, std::size_t size) {
  std::vector<std::uint64_t> old(size, 0);
  old.swap(table);
  const std::size_t mask = size - 1;
  for (const std::uint64_t slot : old) {
    if (slot == 0) continue;
    // Kept slots are all different items, so the first empty place will do and no names are read.
    // The mask needs size to be a power of two.
    std::size_t at = HashIn(slot) & mask;
    while (table[at] != 0) at = (at + 1) & mask;
    table[at] = slot;
  }
}

// Must accept the same characters as the one BaseOf uses in the buckets, since FindPrefix relies
// on both to choose its way.
bool IsTagMark(char c) { return c == '.' || c == '-'; }

}  // namespace

// Size and capacity are zeroed by hand, as a defaulted move would leave them describing a block
// the other object no longer has.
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

// The block comes from realloc, so it must go back through free, not delete.
void TEntryBytes::Free::operator()(char* p) const { std::free(p); }

void TEntryBytes::Reserve(std::size_t n) {
  if (n <= capacity_) return;
  // realloc: a large block moves by remapping its pages, not by copying, and
  // pages never written cost no memory.
  char* p = static_cast<char*>(std::realloc(bytes_.get(), n));
  // A failed realloc leaves the old block alone, and bytes_ still owns it.
  if (p == nullptr) throw std::bad_alloc();
  (void)bytes_.release();
  // realloc has already given up the old block, hence the release first: reset alone would free it
  // a second time.
  bytes_.reset(p);
  capacity_ = n;
}

void TEntryBytes::Resize(std::size_t n) {
  // Growing by at least half keeps repeated appends cheap: from a capacity of 100, 101 bytes make
  // it 150, while 400 make it 400.
  if (n > capacity_) Reserve(std::max(n, capacity_ + capacity_ / 2));
  size_ = n;
}

// The bytes must not lie in this same block, because Resize may move it before they are copied.
void TEntryBytes::Append(std::string_view bytes) {
  const std::size_t at = size_;
  Resize(size_ + bytes.size());
  std::memcpy(bytes_.get() + at, bytes.data(), bytes.size());
}

TLabelIndex::TLabelIndex() = default;
TLabelIndex::TLabelIndex(TLabelIndex&&) noexcept = default;
TLabelIndex& TLabelIndex::operator=(TLabelIndex&&) noexcept = default;
TLabelIndex::~TLabelIndex() = default;

std::int32_t TLabelIndex::OffsetAt(std::uint32_t at) const {
  // The offset follows the name at whatever address that ends on, so it is put together byte by
  // byte, lowest first, with no need for alignment: 10 02 00 00 (hex) is 528.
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
  // For entry 35 the mark is entry 32, three steps away; with the cursor at 34 it is one step. A
  // cursor past i is no use, since entries can only be walked forwards.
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
  // upper_bound finds the first mark after the place, so the one before it is the last at or
  // before it. Mark 0 is place 0, so there is one for every place.
  const auto mark = static_cast<std::size_t>(std::upper_bound(marks_.begin(), marks_.end(), at) - marks_.begin()) - 1;
  std::size_t entry = mark * kMarkEvery;
  // The bound on entry ends the count at the last candidate, whatever the length bytes say.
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
    // Copies just the entries, up to the end of the last one, and leaves out what the view holds
    // after them. It has to come before Unmap; data_ is set anew further down.
    own.Append(std::string_view(data_, lastAt_ + 5 + static_cast<unsigned char>(data_[lastAt_])));
    bytes_ = std::move(own);
    base_ = 0;
    view_.Unmap();
  }
  // The length is stored in one byte, so a longer name is cut at 255.
  const std::size_t length = std::min<std::size_t>(name.size(), 255);
  char entry[1 + 255 + 4];
  entry[0] = static_cast<char>(length);
  std::memcpy(entry + 1, name.data(), length);
  const auto u = static_cast<std::uint32_t>(offset);
  for (int k = 0; k < 4; ++k) entry[1 + length + k] = static_cast<char>((u >> (8 * k)) & 0xFF);
  // Places count from the first entry, not from the start of the block, hence the subtraction of
  // base_.
  const auto at = static_cast<std::uint32_t>(bytes_.Size() - base_);
  bytes_.Append(std::string_view(entry, 1 + length + 4));
  if (count_ % kMarkEvery == 0) marks_.push_back(at);
  ++count_;
  lastAt_ = at;
  // Append may have moved the block, so both pointers are taken again.
  data_ = bytes_.Data() + base_;
  limit_ = bytes_.Data() + bytes_.Size();
  // The former end entry is now a candidate the kept look never saw. Buckets and groups need no
  // reset here: they notice by comparing their candidate counts.
  look_.valid = false;
}

void TLabelIndex::Took(std::size_t count, std::vector<std::uint32_t> marks) {
  count_ = count;
  marks_ = std::move(marks);
  cursorEntry_ = 0;
  cursorAt_ = 0;
  // The last entry, from its mark.
  std::uint32_t at = marks_[(count - 1) / kMarkEvery];
  // NextAt can't be used here, as it stops at lastAt_, which is only being worked out. With 40
  // entries the walk starts at entry 32 and takes seven steps to 39. data_ must be set already,
  // and a count of 0 would wrap.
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
                        std::vector<std::uint32_t> marks, std::unique_ptr<TLabelBuckets> buckets) {
  Clear();
  view_ = std::move(view);
  data_ = view_.Data() + at;
  // The view goes on past the entries (the text area, then zeros).
  limit_ = data_ + size;
  if (view_.Size() > at + size) limit_ = view_.Data() + view_.Size();
  Took(count, std::move(marks));
  if (buckets != nullptr) {
    buckets_ = std::move(buckets);
    // Tells BucketCandidates that these buckets are current. Candidates() is right only after Took
    // has set the count.
    bucketed_ = Candidates();
  }
}

void TLabelIndex::Forget() {
  buckets_.reset();
  bucketed_ = 0;
  look_ = Look{};
  looks_ = 0;
  groupTable_.clear();
  groups_.clear();
  members_.clear();
  // These two go back to 0 together with the tables, because GroupCandidates resumes from them and
  // would otherwise leave out the early names.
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
  // Buckets are not extended: one added entry means a whole new fill at the next lookup, so adding
  // and looking up in turn is costly.
  if (buckets_ != nullptr && bucketed_ == n) return;
  buckets_.reset();
  TBucketFill fill(View(), n, marks_.data(), kMarkEvery);
  buckets_ = fill.Finish();
  if (buckets_ == nullptr) throw std::bad_alloc();
  bucketed_ = n;
}

void TLabelIndex::PrepareLookups() const {
  if (Candidates() == 0) return;
  BucketCandidates();
  buckets_->SortAll(View());
  // Once grouped_ is above 0, FindPrefix goes to the groups without spending its looks first.
  GroupCandidates();
}

long TLabelIndex::FindAt(std::string_view name) const {
  // Entries with an empty name are never put in a bucket, so there is nothing to search for.
  if (name.empty() || Candidates() == 0) return -1;
  BucketCandidates();
  return buckets_->Find(View(), name);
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
  // A candidate is never the last entry, so there is always a next one; for the last candidate it
  // is the end entry that gives the end of the text.
  end = OffsetAt(NextAt(at));
  return true;
}

void TLabelIndex::GroupCandidates() const {
  const std::size_t n = Candidates();
  std::uint32_t at = groupedAt_;
  // Goes on where the last call stopped, so only candidates added since are read.
  for (std::size_t i = grouped_; i < n; ++i, at = NextAt(at)) {
    const std::string_view name = NameAt(at);
    for (std::size_t k = 0; k < name.size(); ++k) {
      if (!IsTagMark(name[k])) continue;
      // A name joins one group for each mark in it: 12.A-1 goes into those of "12." and "12.A-".
      const std::string_view prefix = name.substr(0, k + 1);
      if (groupTable_.size() < TableSizeFor(groups_.size() + 1)) {
        // Sized at once for half as many groups as candidates, to save regrowing: 1000 candidates
        // give 1024 slots. Growing before the probe guarantees it an empty slot to end on.
        Regrow(groupTable_, TableSizeFor(std::max(groups_.size() + 1, n / 2)));
      }
      const std::size_t mask = groupTable_.size() - 1;
      const std::uint32_t hash = NameHash(prefix);
      const auto member = static_cast<std::uint32_t>(members_.size());
      members_.push_back({static_cast<std::uint32_t>(i), at, 0});
      for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t kept = groupTable_[slot];
        if (kept == 0) {
          groupTable_[slot] = SlotOf(hash, groups_.size());
          groups_.push_back({at, static_cast<std::uint32_t>(k + 1), member, member});
          break;
        }
        Group& g = groups_[ItemIn(kept)];
        // Different prefixes can share a hash, so the bytes decide; the hash and length spare most
        // of those comparisons.
        if (HashIn(kept) == hash && g.length == prefix.size() && NameAt(g.at).substr(0, g.length) == prefix) {
          // Links are stored plus one, as 0 ends the list. Adding at the tail keeps the members in
          // file order.
          members_[g.tail].next = member + 1;
          g.tail = member;
          break;
        }
      }
    }
  }
  if (n > grouped_) {
    grouped_ = n;
    // This is now the start of the end entry, the very one that becomes a candidate when another
    // is added.
    groupedAt_ = at;
  }
}

void TLabelIndex::FindPrefix(std::string_view prefix, std::vector<std::size_t>& out,
                             std::vector<std::uint32_t>* places) const {
  const std::size_t n = Candidates();
  const bool tags = !prefix.empty() && IsTagMark(prefix.back());
  const auto add = [&](std::size_t entry, std::uint32_t at) {
    out.push_back(entry);
    if (places != nullptr) places->push_back(at);
  };
  if (!tags) {
    std::uint32_t at = 0;
    for (std::size_t i = 0; i < n; ++i, at = NextAt(at)) {
      const std::string_view name = NameAt(at);
      // An empty prefix would match empty names too, so they are left out explicitly.
      if (!name.empty() && name.substr(0, prefix.size()) == prefix) add(i, at);
    }
    return;
  }
  const std::string_view base = prefix.substr(0, prefix.size() - 1);
  // "12." leaves the base 12 and is answered here; "12.A-" leaves 12.A, whose own base is only 12,
  // and goes on below.
  if (BaseOf(base).size() == base.size()) {
    // A base without marks: its tags are in its bucket.
    if (n == 0) return;
    BucketCandidates();
    std::vector<std::uint32_t> starts;
    buckets_->FindTagged(View(), base, prefix.back(), starts);
    // A question's tags lie close together: each is counted on from the one
    // before when it follows within a few entries.
    std::size_t entry = 0;
    std::uint32_t here = 0;
    for (std::size_t k = 0; k < starts.size(); ++k) {
      const std::uint32_t at = starts[k];
      std::size_t steps = 0;
      if (k > 0) {
        // The places come sorted, so the walk only goes forwards. After 16 steps without arriving,
        // EntryAt's search from a mark takes over.
        while (here < at && steps < kMarkEvery) {
          here = NextAt(here);
          ++entry;
          ++steps;
        }
      }
      if (k == 0 || here != at) {
        entry = EntryAt(at);
        here = at;
      }
      add(entry, at);
    }
    return;
  }
  if (looks_ < kLooksBeforeGroups && grouped_ == 0) {
    // One look gives the base's '.' tags and its '-' tags: the question block
    // and its branches ask for both.
    if (!look_.valid || look_.base != base) {
      // Only a new base counts as a look; asking again for the same one, with either mark, reads
      // the kept result.
      ++looks_;
      look_.base = std::string(base);
      look_.found.clear();
      look_.places.clear();
      look_.marks.clear();
      std::uint32_t at = 0;
      for (std::size_t i = 0; i < n; ++i, at = NextAt(at)) {
        const std::string_view name = NameAt(at);
        // The size test comes first because the index and the memcmp after it rely on the name
        // being longer than the base.
        if (name.size() > base.size() && IsTagMark(name[base.size()]) &&
            (base.empty() || name[0] == base[0]) && std::memcmp(name.data(), base.data(), base.size()) == 0) {
          look_.found.push_back(i);
          look_.places.push_back(at);
          look_.marks.push_back(name[base.size()]);
        }
      }
      look_.valid = true;
    }
    for (std::size_t k = 0; k < look_.found.size(); ++k) {
      if (look_.marks[k] == prefix.back()) add(look_.found[k], look_.places[k]);
    }
    return;
  }
  GroupCandidates();
  // No candidate has a mark in its name; without this return the mask would be taken from a size
  // of 0.
  if (groupTable_.empty()) return;
  const std::uint32_t hash = NameHash(prefix);
  const std::size_t mask = groupTable_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t kept = groupTable_[slot];
    if (kept == 0) return;
    const Group& g = groups_[ItemIn(kept)];
    if (HashIn(kept) != hash || g.length != prefix.size() || NameAt(g.at).substr(0, g.length) != prefix) {
      continue;
    }
    // head is a plain index while next is stored plus one, so head is raised by one to run through
    // the same loop.
    for (std::uint32_t m = g.head + 1; m != 0; m = members_[m - 1].next) add(members_[m - 1].entry, members_[m - 1].at);
    return;
  }
}

}  // namespace mero
