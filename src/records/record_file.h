// Record files: a readable header, the end-of-header bytes 13 26 0 4, a kind
// byte, then text lines whose every byte is scrambled by its file offset, so
// a file can be appended to and read from any line start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mero {

// The scrambling constants shared by every record file.
inline constexpr std::uint8_t kRecordStep = 0x9D;
inline constexpr std::uint8_t kRecordMask = 0x5A;

// The key byte of the body byte at this file offset (counted from 0).
std::uint8_t RecordKeyAt(std::uint32_t offset);

// Scrambles (or unscrambles) bytes that start at this file offset.
void ScrambleAt(std::string& bytes, std::uint32_t offset);

class TRecordFile {
 public:
  TRecordFile() = default;
  TRecordFile(const TRecordFile&) = delete;
  TRecordFile& operator=(const TRecordFile&) = delete;
  ~TRecordFile();

  // Creates (truncates) the file and writes header, end of header and kind.
  int CreateRecordFile(const std::string& path, const std::string& header, std::uint8_t kind);

  // Opens for reading and writing (for reading only when writing is refused,
  // so read-only files can be read); gives the header text (its bytes of code
  // 32 and above, cut to 255) and the kind byte. A file without the end of
  // the header (the bytes 13 26 0 4) gives 100 (read error).
  int OpenRecordFile(const std::string& path, std::string& header, std::uint8_t& kind);
  // The same for a file already open (the descriptor is this one's from now).
  int OpenDescriptor(int fd, std::string& header, std::uint8_t& kind);

  // Opens an existing file for reading and writing and checks that its
  // directory is writable, or creates a missing file exclusively (readable
  // and writable by the group where the group shares the directory); a
  // missing or empty file gets its header under the file's lock. The
  // position is then the end of the file. A file that exists but is not a
  // readable record file is left as it is and its error returned; a link
  // (symbolic, or a second name of a file) is never opened: kDosLinkRefused.
  int OpenForAppend(const std::string& path, const std::string& header, std::uint8_t kind);

  // Writes the text, CR and LF, scrambled, at the position.
  int WriteRecordLine(const std::string& text);

  // A write lock on the whole file, so that lines appended by several
  // processes never mix; a lock held elsewhere is waited for about 10
  // seconds, then the busy result is returned.
  int Lock();
  void Unlock();

  // The position := the end of the file.
  int SeekToEnd();

  // Lock, SeekToEnd, WriteRecordLine, sync, Unlock; a line that could not be
  // written whole is cut off again.
  int AppendRecordLine(const std::string& text);

  // Reads the next line: up to the CR, then one more byte (the LF). At most
  // `limit` characters (255 as the run's readers take them) are collected;
  // the rest of a longer line comes next. Returns 0 with `text` set, 100 at
  // the end of the file.
  int ReadRecordLine(std::string& text, std::size_t limit = 255);

  int Close();
  bool IsOpen() const { return fd_ >= 0; }
  std::uint64_t Position() const { return pos_; }

 private:
  int ReadByte(std::uint8_t& byte);
  int WriteAt(std::string bytes, bool scramble);

  int fd_ = -1;
  // 64 bits: a file past 4 GiB is appended at its end, never over its start.
  std::uint64_t pos_ = 0;
  std::string buffer_;         // bytes read ahead, starting at bufferStart_
  std::uint64_t bufferStart_ = 0;
};

}  // namespace mero
