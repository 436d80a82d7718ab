// A file of 1-byte records opened by its DOS name; every operation returns the
// DOS result code and nothing throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mero {

class TDosFile {
 public:
  TDosFile() = default;
  ~TDosFile();  // closes an open file, ignoring the result
  TDosFile(TDosFile&& other) noexcept;
  TDosFile& operator=(TDosFile&& other) noexcept;
  TDosFile(const TDosFile&) = delete;
  TDosFile& operator=(const TDosFile&) = delete;

  // Existing file, read-only access. With refuseLinks a symbolic link or a
  // second name of a file gives kDosLinkRefused (a file in a shared directory).
  int OpenRead(std::string_view dosName, bool refuseLinks = false);
  int OpenUpdate(std::string_view dosName);  // existing file, read and write
  int Create(std::string_view dosName);      // create or truncate, read and write
  int Append(std::string_view dosName);      // existing file, writes go to its end

  // Reads up to count bytes; got < count only at the end of the file.
  int Read(void* buffer, std::size_t count, std::size_t& got);
  // Reads exactly count bytes; 100 when the file ends first.
  int ReadExact(void* buffer, std::size_t count);
  // Reads up to count bytes at position, leaving the file position alone; got
  // < count only at the end of the file.
  int ReadAt(std::int64_t position, void* buffer, std::size_t count, std::size_t& got);
  // Writes all bytes; 101 when the disk is full or the write falls short.
  int Write(const void* data, std::size_t count);
  int Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
  // Writes all bytes at position, leaving the file position alone.
  int WriteAt(std::int64_t position, std::string_view bytes);

  int Seek(std::int64_t position);            // from the start of the file
  int Position(std::int64_t& position) const;
  int Size(std::int64_t& size) const;
  int Truncate();                             // cuts the file at the current position
  int Sync();                                 // fsync; a failure is a write error
  int Close();                                // 103 when not open
  // Takes over a descriptor opened elsewhere (the file is then this one's).
  void Adopt(int fd, std::string path);
  // Gives the descriptor up without closing it (-1 when not open).
  int Release();

  // What fstat told when the file was opened.
  struct TOpenedFacts {
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
  };
  const TOpenedFacts& Opened() const { return opened_; }

  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  const std::string& Path() const { return path_; }  // the POSIX path opened

 private:
  int OpenWith(std::string_view dosName, int flags);
  int fd_ = -1;
  std::string path_;
  TOpenedFacts opened_;
};

}  // namespace mero
