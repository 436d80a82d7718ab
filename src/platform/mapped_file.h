// A read-only view of an open file mapped into memory, for reading a large
// part of it without copying it. A page the file no longer has when it is
// touched (the file cut short by another program, or a disk that fails to
// read it again) reads as zeros and marks the view damaged, instead of ending
// the program with a bus error.
#pragma once

#include <cstddef>

namespace mero {

class TMappedFile {
 public:
  TMappedFile() = default;
  ~TMappedFile();  // Unmap
  TMappedFile(TMappedFile&& other) noexcept;
  TMappedFile& operator=(TMappedFile&& other) noexcept;
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;

  // Maps the first size bytes of the open file fd; false, with nothing
  // mapped, when the system cannot. A few bytes past size read as zeros.
  bool Map(int fd, std::size_t size);
  void Unmap();

  bool Mapped() const { return data_ != nullptr; }
  const char* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  // Whether a page of the view could not be read since it was mapped: its
  // bytes (and every other byte of the view since) read as zeros.
  bool Damaged() const;

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t length_ = 0;  // of the mapping, whole pages
  int slot_ = -1;           // in the table the fault handler looks in
};

// For a bus-error handler installed after the views' own one: true when the
// fault at address lay in a view, which now reads as zeros (the handler then
// returns and the program goes on); false for any other fault.
bool RepairMappedFileFault(const void* address);

}  // namespace mero
