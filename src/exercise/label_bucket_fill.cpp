// TBucketFill: helper threads that take chunks of entries as the reader
// checks past them, each into a part of the buckets of its own; what is left
// when the reader has finished is filled by the caller.
#include "exercise/label_bucket_fill.h"

#include <algorithm>
#include <utility>


namespace mero {
namespace {

// Entries a helper fills at a time, once the reader has checked them.
constexpr std::size_t kChunkEntries = 4096;
// Candidates per helper thread, and the most helpers: a helper fills about as
// fast as the reader checks.
constexpr std::size_t kPerHelper = 40000;
constexpr std::size_t kMostHelpers = 3;

}  // namespace

TBucketFill::TBucketFill(const TEntryView& entries, std::size_t candidates, const std::uint32_t* marks,
                         std::size_t markEvery)
    : entries_(entries), candidates_(candidates), marks_(marks), markEvery_(markEvery) {
  chunks_ = (candidates + kChunkEntries - 1) / kChunkEntries;
  const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t helpers = std::min({kMostHelpers, candidates / kPerHelper, processors - 1});
  // One part for each helper and one for the thread that finishes.
  made_.reset(new TLabelBuckets(candidates, helpers + 1));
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
  const std::size_t from = chunk * kChunkEntries;
  const std::size_t to = std::min(from + kChunkEntries, candidates_);
  made_->Fill(part, entries_, marks_[from / markEvery_], to - from);
}

void TBucketFill::Help(std::size_t part) {
  try {
    made_->ReservePart(part);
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
  const std::size_t last = made_->Parts() - 1;
  try {
    made_->ReservePart(last);
    for (std::size_t chunk; (chunk = nextChunk_.fetch_add(1)) < chunks_;) FillChunk(last, chunk);
  } catch (...) {
    failed_ = true;
  }
  for (std::thread& t : helpers_) t.join();
  helpers_.clear();
  if (failed_) return nullptr;
  made_->Made();
  return std::move(made_);
}

}  // namespace mero
