// Write-behind for a large file being written: a thread of its own asks the
// system to start putting each written part on the disk, so that the writer
// goes on meanwhile and the sync at the end has little left to wait for.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace mero {

class TWriteBehind {
 public:
  TWriteBehind() = default;
  ~TWriteBehind();  // Finish
  TWriteBehind(const TWriteBehind&) = delete;
  TWriteBehind& operator=(const TWriteBehind&) = delete;

  // The part [offset, offset + length) of the open file fd has been written.
  // The thread starts with the first part; fd must stay open until Finish.
  void Written(int fd, std::int64_t offset, std::int64_t length);
  // Waits until every part was handed to the system and ends the thread.
  void Finish();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<std::int64_t, std::int64_t>> parts_;
  int fd_ = -1;
  bool finishing_ = false;
  std::thread thread_;
};

}  // namespace mero
