// The label index's buckets: filled a chunk of entries at a time into blocks
// chained by bucket, one part for each thread that fills; a bucket's names
// gathered from every part and sorted by the hashes of base and name the
// first time a lookup needs it.
#include "exercise/label_buckets.h"

#include <algorithm>
#include <new>
#include <utility>

#include "exercise/name_hash.h"

namespace mero {
namespace {

// Names per bucket, about: few enough buckets for the pass that fills them
// to write to them all from the cache, few enough names in one for a bucket
// to be sorted at once when a lookup first needs it.
constexpr std::size_t kBucketSize = 256;
// A bucket's names are kept in blocks of this many starts, chained.
constexpr std::uint32_t kBlock = 32;
// Entries a helper fills at a time, once the reader has checked them.
constexpr std::size_t kChunkEntries = 4096;
// Candidates per helper thread, and the most helpers: a helper fills about as
// fast as the reader checks.
constexpr std::size_t kPerHelper = 40000;
constexpr std::size_t kMostHelpers = 3;

bool IsTagMark(char c) { return c == '.' || c == '-'; }

}  // namespace

std::string_view BaseOf(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (IsTagMark(name[i])) return name.substr(0, i);
  }
  return name;
}

// One filling thread's buckets: by bucket its first and last block and how
// many starts it holds; by block the next one (blocks counted from 1, 0 for
// none).
struct TLabelBuckets::Part {
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> last;
  std::vector<std::uint32_t> fill;
  std::vector<std::uint32_t> next;
  std::unique_ptr<std::uint32_t[]> pool;
  std::uint32_t blocks = 0;

  // Room for every candidate: pages never written cost nothing.
  void Reserve(std::size_t buckets, std::size_t candidates) {
    first.assign(buckets, 0);
    last.assign(buckets, 0);
    fill.assign(buckets, 0);
    const std::size_t most = candidates / kBlock + buckets + 1;
    next.assign(most, 0);
    pool.reset(new std::uint32_t[most * kBlock]);
  }

  void Add(std::uint32_t bucket, std::uint32_t at) {
    const std::uint32_t n = fill[bucket]++;
    if (n % kBlock == 0) {
      ++blocks;
      if (last[bucket] != 0) {
        next[last[bucket] - 1] = blocks;
      } else {
        first[bucket] = blocks;
      }
      last[bucket] = blocks;
    }
    pool[(last[bucket] - 1) * kBlock + n % kBlock] = at;
  }
};

// A bucket sorted for lookups: hash of base << 32 | hash of name, and where
// the entry starts, in that order.
struct TLabelBuckets::Sorted {
  std::vector<std::pair<std::uint64_t, std::uint32_t>> keys;
  bool made = false;
};

TLabelBuckets::TLabelBuckets() = default;
TLabelBuckets::~TLabelBuckets() = default;

const TLabelBuckets::Sorted& TLabelBuckets::SortedBucket(const TEntryView& entries, std::uint32_t bucket) {
  Sorted& s = sorted_[bucket];
  if (s.made) return s;
  s.keys.reserve(sizes_[bucket]);
  for (const Part& p : parts_) {
    std::uint32_t left = p.fill[bucket];
    for (std::uint32_t block = p.first[bucket]; block != 0 && left > 0; block = p.next[block - 1]) {
      const std::uint32_t* starts = p.pool.get() + std::size_t{block - 1} * kBlock;
      const std::uint32_t here = std::min(left, kBlock);
      for (std::uint32_t k = 0; k < here; ++k) {
        const std::string_view name = entries.NameAt(starts[k]);
        const std::uint64_t key = std::uint64_t{BaseHash(name.data(), name.size(), entries.limit)} << 32 |
                                  NameHash(name, entries.limit);
        s.keys.emplace_back(key, starts[k]);
      }
      left -= here;
    }
  }
  std::sort(s.keys.begin(), s.keys.end());
  s.made = true;
  return s;
}

long TLabelBuckets::Find(const TEntryView& entries, std::string_view name) {
  const std::uint32_t base = NameHash(BaseOf(name));
  const std::uint64_t key = std::uint64_t{base} << 32 | NameHash(name);
  const std::uint32_t bucket = bits_ == 0 ? 0u : base >> (32 - bits_);
  if (sizes_[bucket] == 0) return -1;
  const auto& keys = SortedBucket(entries, bucket).keys;
  for (auto it = std::lower_bound(keys.begin(), keys.end(), std::make_pair(key, std::uint32_t{0}));
       it != keys.end() && it->first == key; ++it) {
    if (entries.NameAt(it->second) == name) return it->second;
  }
  return -1;
}

void TLabelBuckets::FindTagged(const TEntryView& entries, std::string_view base, char mark,
                               std::vector<std::uint32_t>& out) {
  const std::uint32_t hash = NameHash(base);
  const std::uint32_t bucket = bits_ == 0 ? 0u : hash >> (32 - bits_);
  if (sizes_[bucket] == 0) return;
  const auto& keys = SortedBucket(entries, bucket).keys;
  const std::size_t from = out.size();
  for (auto it = std::lower_bound(keys.begin(), keys.end(), std::make_pair(std::uint64_t{hash} << 32, std::uint32_t{0}));
       it != keys.end() && static_cast<std::uint32_t>(it->first >> 32) == hash; ++it) {
    const std::string_view name = entries.NameAt(it->second);
    if (name.size() > base.size() && name[base.size()] == mark && name.substr(0, base.size()) == base) {
      out.push_back(it->second);
    }
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end());
}

TBucketFill::TBucketFill(const TEntryView& entries, std::size_t candidates, const std::uint32_t* marks,
                         std::size_t markEvery)
    : entries_(entries), candidates_(candidates), marks_(marks), markEvery_(markEvery),
      made_(std::make_unique<TLabelBuckets>()) {
  while ((std::size_t{1} << made_->bits_) * kBucketSize < candidates && made_->bits_ < 24) ++made_->bits_;
  chunks_ = (candidates + kChunkEntries - 1) / kChunkEntries;
  const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t helpers = std::min({kMostHelpers, candidates / kPerHelper, processors - 1});
  // One part for each helper and one for the thread that finishes.
  made_->parts_.resize(helpers + 1);
  for (std::size_t p = 0; p < helpers; ++p) {
    try {
      helpers_.emplace_back(&TBucketFill::Help, this, p);
    } catch (...) {
      break;  // no more threads to be had: the rest is filled at the finish
    }
  }
}

TBucketFill::~TBucketFill() { Stop(); }

void TBucketFill::Stop() {
  stop_ = true;
  // A helper waiting for more checked entries wakes to see the stop.
  checked_.store(static_cast<std::size_t>(-1), std::memory_order_release);
  checked_.notify_all();
  for (std::thread& t : helpers_) {
    if (t.joinable()) t.join();
  }
}

void TBucketFill::Checked(std::size_t entries) {
  checked_.store(entries, std::memory_order_release);
  checked_.notify_all();
}

void TBucketFill::FillChunk(std::size_t part, std::size_t chunk) {
  TLabelBuckets::Part& p = made_->parts_[part];
  const unsigned bits = made_->bits_;
  const std::size_t from = chunk * kChunkEntries;
  const std::size_t to = std::min(from + kChunkEntries, candidates_);
  const char* const data = entries_.data;
  std::uint32_t at = marks_[from / markEvery_];
  for (std::size_t i = from; i < to; ++i) {
    const std::uint32_t here = at;
    const std::size_t length = static_cast<unsigned char>(data[here]);
    at = static_cast<std::uint32_t>(here + 5 + length);
    if (length == 0) continue;
    const std::uint32_t hash = BaseHash(data + here + 1, length, entries_.limit);
    p.Add(bits == 0 ? 0u : hash >> (32 - bits), here);
  }
}

void TBucketFill::Help(std::size_t part) {
  try {
    made_->parts_[part].Reserve(std::size_t{1} << made_->bits_, candidates_);
    for (;;) {
      const std::size_t chunk = nextChunk_.fetch_add(1);
      if (chunk >= chunks_) return;
      // The chunk's entries are read only once the reader has checked them.
      const std::size_t end = std::min((chunk + 1) * kChunkEntries, candidates_);
      for (std::size_t seen = checked_.load(std::memory_order_acquire); seen < end;
           seen = checked_.load(std::memory_order_acquire)) {
        checked_.wait(seen, std::memory_order_acquire);
      }
      if (stop_) return;
      FillChunk(part, chunk);
    }
  } catch (...) {
    failed_ = true;
  }
}

std::unique_ptr<TLabelBuckets> TBucketFill::Finish() {
  Checked(candidates_);
  TLabelBuckets& b = *made_;
  const std::size_t last = b.parts_.size() - 1;
  try {
    b.parts_[last].Reserve(std::size_t{1} << b.bits_, candidates_);
    for (std::size_t chunk; (chunk = nextChunk_.fetch_add(1)) < chunks_;) FillChunk(last, chunk);
  } catch (...) {
    failed_ = true;
  }
  for (std::thread& t : helpers_) t.join();
  helpers_.clear();
  if (failed_) return nullptr;
  const std::size_t buckets = std::size_t{1} << b.bits_;
  b.sizes_.assign(buckets, 0);
  for (const TLabelBuckets::Part& p : b.parts_) {
    for (std::size_t k = 0; k < buckets; ++k) b.sizes_[k] += p.fill[k];
  }
  b.sorted_.resize(buckets);
  return std::move(made_);
}

}  // namespace mero
