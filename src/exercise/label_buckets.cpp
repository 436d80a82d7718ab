// The label index's buckets: the names put in blocks chained by bucket, one
// part for each thread that fills; a bucket's names gathered from every part
// and sorted by the hashes of base and name the first time a lookup needs it.
#include "exercise/label_buckets.h"

#include <algorithm>
#include <new>
#include <thread>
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

bool IsTagMark(char c) { return c == '.' || c == '-'; }

using Keys = std::vector<std::pair<std::uint64_t, std::uint32_t>>;

// The first of keys (a sorted bucket) not below key. The hashes spread
// evenly, so the key's place is first guessed from its bits under the
// bucket's, then found by steps that double from the guess: a look or two
// in memory next to the guess, instead of a search from the middle whose
// every step is a miss of the cache. Names that share one base (many tags
// of one question) make the guess worse, never the search wrong.
std::size_t LowerBound(const Keys& keys, std::uint64_t key, unsigned bits) {
  const std::size_t n = keys.size();
  if (n == 0) return 0;
  const auto guess = static_cast<std::size_t>((static_cast<unsigned __int128>(key << bits) * n) >> 64);
  std::size_t lo = guess;
  std::size_t hi = guess;
  if (keys[guess].first < key) {
    lo = hi = guess + 1;
    for (std::size_t step = 1; hi < n && keys[hi].first < key; step *= 2) {
      lo = hi + 1;
      hi += step;
    }
    hi = std::min(hi, n);
  } else {
    for (std::size_t step = 1; lo > 0 && keys[lo - 1].first >= key; step *= 2) {
      hi = lo - 1;
      lo = lo > step ? lo - step : 0;
    }
  }
  const auto below = [](const std::pair<std::uint64_t, std::uint32_t>& k, std::uint64_t v) { return k.first < v; };
  return static_cast<std::size_t>(
      std::lower_bound(keys.begin() + static_cast<std::ptrdiff_t>(lo), keys.begin() + static_cast<std::ptrdiff_t>(hi), key,
                       below) -
      keys.begin());
}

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

TLabelBuckets::TLabelBuckets(std::size_t candidates, std::size_t parts) : candidates_(candidates), parts_(parts) {
  while ((std::size_t{1} << bits_) * kBucketSize < candidates && bits_ < 24) ++bits_;
}

TLabelBuckets::~TLabelBuckets() = default;

std::size_t TLabelBuckets::Parts() const { return parts_.size(); }

void TLabelBuckets::ReservePart(std::size_t part) {
  if (parts_[part].fill.empty()) parts_[part].Reserve(std::size_t{1} << bits_, candidates_);
}

void TLabelBuckets::Fill(std::size_t part, const TEntryView& entries, std::uint32_t at, std::size_t count) {
  Part& p = parts_[part];
  const unsigned bits = bits_;
  const char* const data = entries.data;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t here = at;
    const std::size_t length = static_cast<unsigned char>(data[here]);
    at = static_cast<std::uint32_t>(here + 5 + length);
    if (length == 0) continue;
    const std::uint32_t hash = BaseHash(data + here + 1, length, entries.limit);
    p.Add(bits == 0 ? 0u : hash >> (32 - bits), here);
  }
}

void TLabelBuckets::Made() {
  const std::size_t buckets = std::size_t{1} << bits_;
  sizes_.assign(buckets, 0);
  for (Part& p : parts_) {
    if (p.fill.empty()) p.Reserve(buckets, 0);  // a part no thread filled
    for (std::size_t k = 0; k < buckets; ++k) sizes_[k] += p.fill[k];
  }
  sorted_.resize(buckets);
}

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

void TLabelBuckets::SortAll(const TEntryView& entries) {
  const std::size_t buckets = sorted_.size();
  const std::size_t threads = std::min<std::size_t>({4, std::max(1u, std::thread::hardware_concurrency()),
                                                     std::max<std::size_t>(1, candidates_ / 20000)});
  const auto sort = [&](std::size_t first) {
    for (std::size_t b = first; b < buckets; b += threads) SortedBucket(entries, static_cast<std::uint32_t>(b));
  };
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(sort, t);
    } catch (...) {
      break;  // the buckets it would have sorted are sorted when first looked up
    }
  }
  sort(0);
  for (std::thread& t : helpers) t.join();
}

long TLabelBuckets::Find(const TEntryView& entries, std::string_view name) {
  const std::uint32_t base = NameHash(BaseOf(name));
  const std::uint64_t key = std::uint64_t{base} << 32 | NameHash(name);
  const std::uint32_t bucket = bits_ == 0 ? 0u : base >> (32 - bits_);
  if (sizes_[bucket] == 0) return -1;
  const auto& keys = SortedBucket(entries, bucket).keys;
  for (auto it = keys.begin() + static_cast<std::ptrdiff_t>(LowerBound(keys, key, bits_));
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
  for (auto it = keys.begin() + static_cast<std::ptrdiff_t>(LowerBound(keys, std::uint64_t{hash} << 32, bits_));
       it != keys.end() && static_cast<std::uint32_t>(it->first >> 32) == hash; ++it) {
    const std::string_view name = entries.NameAt(it->second);
    if (name.size() > base.size() && name[base.size()] == mark && name.substr(0, base.size()) == base) {
      out.push_back(it->second);
    }
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end());
}

}  // namespace mero
