// Filling a label index's buckets in one pass: by helper threads while a
// reader checks the entries of a large index (each reading only entries the
// reader has checked), by the caller when the reader has finished.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "exercise/label_buckets.h"

namespace mero {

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
