// TMappedFile: a private read-only mapping of a file, with a spare page of
// zeros after it, and the bus-error handler that turns a page the file can no
// longer give into zeros and marks its view damaged.
#include "platform/mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <utility>

namespace mero {
namespace {

// The views the handler knows: few files are open at once.
constexpr int kSlots = 64;

struct Slot {
  std::atomic<bool> used{false};
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
  std::atomic<bool> damaged{false};
};

Slot g_slots[kSlots];
std::atomic<bool> g_handlerInstalled{false};
struct sigaction g_previous {};

extern "C" void OnBusError(int sig, siginfo_t* info, void* context) {
  if (info != nullptr && RepairMappedFileFault(info->si_addr)) return;
  // Not a view's page: what was there before.
  if ((g_previous.sa_flags & SA_SIGINFO) != 0) {
    if (g_previous.sa_sigaction != nullptr) {
      g_previous.sa_sigaction(sig, info, context);
      return;
    }
  } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
    g_previous.sa_handler(sig);
    return;
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void InstallHandler() {
  if (g_handlerInstalled.exchange(true)) return;
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, &g_previous);
}

std::size_t PageSize() {
  static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

}  // namespace

bool RepairMappedFileFault(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  for (Slot& slot : g_slots) {
    const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
    if (begin == 0 || at < begin || at >= slot.end.load(std::memory_order_acquire)) continue;
    // The whole view becomes zeros: what it still showed cannot be trusted.
    const std::size_t length = slot.end.load(std::memory_order_acquire) - begin;
    void* p = mmap(reinterpret_cast<void*>(begin), length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
                   -1, 0);
    if (p == MAP_FAILED) return false;
    slot.damaged.store(true, std::memory_order_release);
    return true;
  }
  return false;
}

TMappedFile::~TMappedFile() { Unmap(); }

TMappedFile::TMappedFile(TMappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      length_(std::exchange(other.length_, 0)),
      slot_(std::exchange(other.slot_, -1)) {}

TMappedFile& TMappedFile::operator=(TMappedFile&& other) noexcept {
  if (this == &other) return *this;
  Unmap();
  data_ = std::exchange(other.data_, nullptr);
  size_ = std::exchange(other.size_, 0);
  length_ = std::exchange(other.length_, 0);
  slot_ = std::exchange(other.slot_, -1);
  return *this;
}

bool TMappedFile::Map(int fd, std::size_t size) {
  Unmap();
  if (fd < 0 || size == 0) return false;
  const std::size_t page = PageSize();
  const std::size_t fileLength = (size + page - 1) / page * page;
  const std::size_t length = fileLength + page;
  int slot = 0;
  for (bool expected = false; slot < kSlots; ++slot, expected = false) {
    if (g_slots[slot].used.compare_exchange_strong(expected, true)) break;
  }
  if (slot == kSlots) return false;
  // Zeros first, then the file over all of it but the last page: bytes read
  // past the file's end by a damaged entry stay inside the view.
  void* area = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area != MAP_FAILED &&
      mmap(area, fileLength, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
    munmap(area, length);
    area = MAP_FAILED;
  }
  if (area == MAP_FAILED) {
    g_slots[slot].used.store(false);
    return false;
  }
  InstallHandler();
  Slot& s = g_slots[slot];
  s.damaged.store(false);
  s.end.store(reinterpret_cast<std::uintptr_t>(area) + length, std::memory_order_release);
  s.begin.store(reinterpret_cast<std::uintptr_t>(area), std::memory_order_release);
  data_ = static_cast<char*>(area);
  size_ = size;
  length_ = length;
  slot_ = slot;
  return true;
}

void TMappedFile::Unmap() {
  if (data_ == nullptr) return;
  Slot& s = g_slots[slot_];
  s.begin.store(0, std::memory_order_release);
  s.end.store(0, std::memory_order_release);
  munmap(data_, length_);
  s.used.store(false);
  data_ = nullptr;
  size_ = 0;
  length_ = 0;
  slot_ = -1;
}

bool TMappedFile::Damaged() const {
  return slot_ >= 0 && g_slots[slot_].damaged.load(std::memory_order_acquire);
}

}  // namespace mero
