// Worker processes that make a lesson's visits ahead of its walk, their
// records left in anonymous shared memory.
#include "check/visit_workers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace mero {

namespace {

// Lessons smaller than this are walked alone: starting the workers costs
// more than their visits save.
constexpr std::size_t kLabelsForWorkers = 20000;
constexpr int kMostWorkers = 8;
// Room for one worker's records (address space: pages are only taken as
// they are written).
constexpr std::size_t kRegionSize = std::size_t{1} << 30;

// A region starts with how many bytes of records follow, then whether the
// worker finished (written last).
struct TRegionHead {
  std::uint64_t used;
  std::uint64_t done;
};

void PutU32(char* at, std::uint32_t v) { std::memcpy(at, &v, sizeof v); }
std::uint32_t GetU32(const char* at) {
  std::uint32_t v = 0;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// A record: id, level, set + 1, length of its events, the events.
constexpr std::size_t kRecordHead = 13;

// Candidates a worker takes at a time from those not yet taken.
constexpr std::size_t kTake = 32;

[[noreturn]] void RunWorker(char* region, std::uint64_t* taken, const std::vector<TVisitCandidate>& candidates,
                            std::size_t knownIds, pid_t checker,
                            const std::function<bool(const TVisitCandidate&, TVisitLog&)>& visit) {
  // Nothing a worker does reaches the terminal or the output.
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (null > STDERR_FILENO) close(null);
  }
  auto* head = reinterpret_cast<TRegionHead*>(region);
  char* data = region + sizeof(TRegionHead);
  const std::size_t room = kRegionSize - sizeof(TRegionHead);
  std::size_t used = 0;
  TVisitLog log(knownIds);
  for (;;) {
    // A checker ended (killed, interrupted alone) reads no records: stop.
    if (getppid() != checker) _exit(1);
    const std::size_t from = __atomic_fetch_add(taken, kTake, __ATOMIC_RELAXED);
    if (from >= candidates.size()) break;
    for (std::size_t i = from; i < std::min(candidates.size(), from + kTake); ++i) {
      log.Clear();
      bool made = false;
      try {
        made = visit(candidates[i], log);
      } catch (...) {
        made = false;  // the walk makes this visit itself
      }
      const std::string& bytes = log.Bytes();
      if (!made || used + kRecordHead + bytes.size() > room) continue;
      char* at = data + used;
      PutU32(at, candidates[i].id);
      at[4] = candidates[i].sub ? 1 : 0;
      PutU32(at + 5, static_cast<std::uint32_t>(candidates[i].set + 1));
      PutU32(at + 9, static_cast<std::uint32_t>(bytes.size()));
      std::memcpy(at + kRecordHead, bytes.data(), bytes.size());
      used += kRecordHead + bytes.size();
    }
  }
  head->used = used;
  __atomic_store_n(&head->done, 1, __ATOMIC_RELEASE);
  _exit(0);
}

}  // namespace

TVisitRecords::~TVisitRecords() {
  for (const TRegion& r : regions_) munmap(r.at, r.size);
}

int VisitWorkers(std::size_t labels) {
  if (const char* set = std::getenv("MERO_CHECK_WORKERS"); set != nullptr && *set != '\0') {
    return std::clamp(std::atoi(set), 0, 64);
  }
  if (labels < kLabelsForWorkers) return 0;
  const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return processors < 2 ? 0 : std::min(kMostWorkers, processors);
}

std::unique_ptr<TVisitRecords> MakeVisitsAhead(const std::vector<TVisitCandidate>& candidates, int workers,
                                               std::size_t knownIds,
                                               const std::function<bool(const TVisitCandidate&, TVisitLog&)>& visit) {
  if (workers <= 0 || candidates.empty()) return nullptr;
  workers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(workers), candidates.size()));
  auto records = std::make_unique<TVisitRecords>();
  // The first region holds the count of candidates taken; then one for each worker.
  void* counter = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (counter == MAP_FAILED) return nullptr;
  records->regions_.push_back({counter, sizeof(std::uint64_t)});
  auto* taken = static_cast<std::uint64_t*>(counter);
  *taken = 0;
  std::vector<pid_t> pids;
  const pid_t checker = getpid();
  for (int w = 0; w < workers; ++w) {
    void* at = mmap(nullptr, kRegionSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at == MAP_FAILED) break;
    const pid_t pid = fork();
    if (pid < 0) {
      munmap(at, kRegionSize);
      break;
    }
    if (pid == 0) RunWorker(static_cast<char*>(at), taken, candidates, knownIds, checker, visit);
    records->regions_.push_back({at, kRegionSize});
    pids.push_back(pid);
  }
  if (pids.empty()) return nullptr;
  std::vector<bool> finished(pids.size(), false);
  for (std::size_t w = 0; w < pids.size(); ++w) {
    int status = 0;
    while (waitpid(pids[w], &status, 0) < 0 && errno == EINTR) {
    }
    finished[w] = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  records->top_.assign(knownIds, std::string_view());
  records->sub_.assign(knownIds, std::string_view());
  for (std::size_t w = 0; w < pids.size(); ++w) {
    const char* region = static_cast<const char*>(records->regions_[w + 1].at);
    const auto* head = reinterpret_cast<const TRegionHead*>(region);
    if (!finished[w] || __atomic_load_n(&head->done, __ATOMIC_ACQUIRE) != 1) continue;
    const char* data = region + sizeof(TRegionHead);
    for (std::size_t at = 0; at + kRecordHead <= head->used;) {
      const std::uint32_t id = GetU32(data + at);
      const bool sub = data[at + 4] != 0;
      const auto set = static_cast<std::int32_t>(GetU32(data + at + 5)) - 1;
      const std::uint32_t length = GetU32(data + at + 9);
      const std::string_view record(data + at + kRecordHead, length);
      auto& byId = sub ? records->sub_ : records->top_;
      if (set >= 0) {
        records->inSets_.emplace(TVisitRecords::SetKey(id, sub, set), record);
        ++records->count_;
      } else if (id < byId.size()) {
        byId[id] = record;
        ++records->count_;
      }
      at += kRecordHead + length;
    }
  }
  return records;
}

}  // namespace mero
