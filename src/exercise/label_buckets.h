// The hash buckets of a label index: every candidate's name in the bucket of
// its base (the name up to its first '.' or '-', the whole name when it has
// none), so that a name and a question's tags are found in one bucket. Filled
// in one pass, by helper threads while a large index is being checked; a
// bucket is sorted the first time a lookup needs it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace mero {

// Index entries in the compiled file's own form (length byte, name, offset),
// named by where they start in data.
struct TEntryView {
  const char* data = nullptr;   // the first entry
  const char* limit = nullptr;  // bytes from data on may be read up to here
  std::string_view NameAt(std::uint32_t at) const {
    return {data + at + 1, static_cast<unsigned char>(data[at])};
  }
};

// The part of a name before its first '.' or '-'.
std::string_view BaseOf(std::string_view name);

class TLabelBuckets {
 public:
  TLabelBuckets();
  ~TLabelBuckets();
  // Where the first candidate named name starts, or -1.
  long Find(const TEntryView& entries, std::string_view name);
  // Appends where the candidates start whose name is base, then mark, then
  // anything (base has no '.' or '-'), in file order.
  void FindTagged(const TEntryView& entries, std::string_view base, char mark, std::vector<std::uint32_t>& out);

 private:
  friend class TBucketFill;
  struct Part;
  struct Sorted;
  const Sorted& SortedBucket(const TEntryView& entries, std::uint32_t bucket);

  unsigned bits_ = 0;
  std::vector<Part> parts_;
  std::vector<std::uint32_t> sizes_;  // by bucket, in all parts
  std::vector<Sorted> sorted_;
};

class TBucketFill {
 public:
  // The buckets of candidates entries, where every markEvery-th one starts
  // being noted in marks by a reader that checks them (marks has room for all
  // of them, so it never moves). A large index is bucketed by helper threads
  // as the reader goes on; a small one when the reader has finished.
  TBucketFill(const TEntryView& entries, std::size_t candidates, const std::uint32_t* marks,
              std::size_t markEvery);
  ~TBucketFill();  // stops the helpers
  TBucketFill(const TBucketFill&) = delete;
  TBucketFill& operator=(const TBucketFill&) = delete;

  // The first entries entries are checked, and where every markEvery-th of
  // them starts is noted.
  void Checked(std::size_t entries);
  // Every candidate is checked: the buckets, once made (nullptr when memory
  // for them could not be had).
  std::unique_ptr<TLabelBuckets> Finish();

 private:
  void Help(std::size_t part);
  void FillChunk(std::size_t part, std::size_t chunk);
  void Stop();

  TEntryView entries_;
  std::size_t candidates_;
  const std::uint32_t* marks_;
  std::size_t markEvery_;
  std::unique_ptr<TLabelBuckets> made_;
  std::size_t chunks_ = 0;
  std::atomic<std::size_t> checked_{0};
  std::atomic<std::size_t> nextChunk_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> failed_{false};
  std::vector<std::thread> helpers_;
};

}  // namespace mero
