// Visits of a large lesson made ahead of its walk by worker processes: each
// worker is a copy of the checker as the walk is about to start, makes the
// visits of its share of the labels as the first visit of each would be
// made, and leaves their records in memory shared with the walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/label_sources.h"
#include "check/visit_log.h"

namespace mero {

// A label to visit ahead: inside a sub-lesson or at the top of the lesson,
// outside any question set or inside set number `set` of those the lesson
// writes (from 0).
struct TVisitCandidate {
  TLabelId id = 0;
  bool sub = false;
  std::int32_t set = -1;
};

class TVisitRecords {
 public:
  TVisitRecords() = default;
  TVisitRecords(const TVisitRecords&) = delete;
  TVisitRecords& operator=(const TVisitRecords&) = delete;
  ~TVisitRecords();

  // The record of the visit of id at that level, outside sets (set -1) or
  // in a set, or null.
  const std::string_view* Find(TLabelId id, bool sub, std::int32_t set = -1) const {
    if (set >= 0) {
      const auto found = inSets_.find(SetKey(id, sub, set));
      return found == inSets_.end() ? nullptr : &found->second;
    }
    const auto& byId = sub ? sub_ : top_;
    return id < byId.size() && byId[id].data() != nullptr ? &byId[id] : nullptr;
  }
  std::size_t Count() const { return count_; }

 private:
  friend std::unique_ptr<TVisitRecords> MakeVisitsAhead(
      const std::vector<TVisitCandidate>&, int, std::size_t,
      const std::function<bool(const TVisitCandidate&, TVisitLog&)>&);

  struct TRegion {
    void* at = nullptr;
    std::size_t size = 0;
  };
  std::vector<TRegion> regions_;
  std::vector<std::string_view> top_;
  std::vector<std::string_view> sub_;
  static std::uint64_t SetKey(TLabelId id, bool sub, std::int32_t set) {
    return std::uint64_t{id} << 32 | static_cast<std::uint64_t>(set) << 1 | (sub ? 1u : 0u);
  }
  std::unordered_map<std::uint64_t, std::string_view> inSets_;
  std::size_t count_ = 0;
};

// How many workers a check of a lesson of `labels` labels uses: none for a
// small lesson; MERO_CHECK_WORKERS sets the number for any lesson (0 for none).
int VisitWorkers(std::size_t labels);

// Starts `workers` processes, each making the visits of one share of
// candidates through visit (false: the visit cannot be recorded, the walk
// makes it itself), and waits for them. knownIds: the ids the walk has now.
// Null when no worker could be started.
std::unique_ptr<TVisitRecords> MakeVisitsAhead(const std::vector<TVisitCandidate>& candidates, int workers,
                                               std::size_t knownIds,
                                               const std::function<bool(const TVisitCandidate&, TVisitLog&)>& visit);

}  // namespace mero
