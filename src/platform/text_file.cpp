// TTextFile: buffered DOS text lines over TDosFile.
#include "platform/text_file.h"

#include <algorithm>

#include "platform/dos_result.h"

namespace mero {
namespace {
// Splits a DOS text into lines through one read buffer. ReadLine gets its bytes by way of
// NextByte, which calls Fill once pos_ has caught up with len_ and sets ended_ at the end of the
// file, at byte 26 or on a failed read; only OpenRead clears it again. Writes go straight to the
// file, past the buffer.
constexpr std::size_t kBufferSize = 8192;
constexpr unsigned char kEndOfText = 26;
}  // namespace

int TTextFile::OpenRead(std::string_view dosName, bool refuseLinks) {
  pos_ = len_ = 0;
  ended_ = false;
  return file_.OpenRead(dosName, refuseLinks);
}

int TTextFile::Create(std::string_view dosName) {
  pos_ = len_ = 0;
  // A file opened for writing counts as ended, so NextByte never fills the buffer from it.
  ended_ = true;
  return file_.Create(dosName);
}

int TTextFile::Append(std::string_view dosName) {
  pos_ = len_ = 0;
  ended_ = true;
  return file_.Append(dosName);
}

int TTextFile::Close() {
  pos_ = len_ = 0;
  ended_ = true;
  return file_.Close();
}

int TTextFile::Fill() {
  if (buffer_.size() < kBufferSize) buffer_.resize(kBufferSize);
  pos_ = len_ = 0;
  const int r = file_.Read(buffer_.data(), buffer_.size(), len_);
  if (r != kDosOk) len_ = 0;
  return r;
}

// Gives the next byte without consuming it; false at the end of the text.
bool TTextFile::NextByte(unsigned char& c, int& result) {
  if (ended_) return false;
  if (pos_ == len_) {
    result = Fill();
    if (result != kDosOk || len_ == 0) {
      ended_ = true;
      return false;
    }
  }
  c = buffer_[pos_];
  if (c == kEndOfText) {
    ended_ = true;
    return false;
  }
  return true;
}

bool TTextFile::ReadLine(std::string& line, int& result, std::size_t maxLength) {
  line.clear();
  result = kDosOk;
  if (!file_.IsOpen()) {
    result = kDosFileNotOpen;
    return false;
  }
  unsigned char c = 0;
  // Without a byte left there is no line; an empty line still has its line end to find here, and
  // so gives true.
  if (!NextByte(c, result)) return false;
  while (true) {
    // The bytes up to the next line end or character 26 at once.
    const unsigned char* from = buffer_.data() + pos_;
    const unsigned char* end = buffer_.data() + len_;
    const unsigned char* stop = from;
    while (stop < end && *stop != '\n' && *stop != '\r' && *stop != kEndOfText) ++stop;
    const auto run = static_cast<std::size_t>(stop - from);
    // With maxLength 255 a run of 300 bytes adds its first 255, while pos_ still moves past all
    // 300.
    if (line.size() < maxLength) {
      line.append(reinterpret_cast<const char*>(from), std::min(run, maxLength - line.size()));
    }
    pos_ += run;
    if (!NextByte(c, result)) return result == kDosOk;
    ++pos_;
    if (c == '\n') return true;
    if (c == '\r') {
      // Looking ahead may refill the buffer, so a CR that was its last byte still takes its LF
      // along.
      if (NextByte(c, result) && c == '\n') ++pos_;
      return result == kDosOk;
    }
  }
}

bool TTextFile::AtEnd() {
  unsigned char c = 0;
  int result = kDosOk;
  return !NextByte(c, result);
}

int TTextFile::Write(std::string_view text) { return file_.Write(text); }

int TTextFile::WriteLine(std::string_view line) {
  std::string bytes(line);
  bytes += "\r\n";
  return file_.Write(bytes);
}

}  // namespace mero
