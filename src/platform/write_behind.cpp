// TWriteBehind: sync_file_range(SYNC_FILE_RANGE_WRITE) of every part, in the
// order written, on one thread. Failures are not reported here: the sync
// that ends the writing reports them.
#include "platform/write_behind.h"

#include <fcntl.h>

namespace mero {

TWriteBehind::~TWriteBehind() { Finish(); }

void TWriteBehind::Written(int fd, std::int64_t offset, std::int64_t length) {
  if (fd < 0 || length <= 0) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (finishing_) return;
    fd_ = fd;
    parts_.emplace_back(offset, length);
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  wake_.notify_one();
}

void TWriteBehind::Finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finishing_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void TWriteBehind::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return finishing_ || !parts_.empty(); });
    if (parts_.empty()) return;  // finishing, and nothing left
    const auto [offset, length] = parts_.front();
    parts_.pop_front();
    const int fd = fd_;
    lock.unlock();
    sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE);
    lock.lock();
  }
}

}  // namespace mero
