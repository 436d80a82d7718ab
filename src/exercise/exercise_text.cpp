// Exercise text lines: the physical line reader, the normaliser and the
// line classes.
#include "exercise/exercise_text.h"

#include <algorithm>
#include <cstring>

namespace mero {

void NormaliseLine(std::string& line) {
  if (line.find('\t') != std::string::npos) {
    std::string out;
    out.reserve(kMaxLineLength);
    for (char c : line) {
      if (out.size() >= kMaxLineLength) break;
      if (c != '\t') {
        out.push_back(c);
        continue;
      }
      out.append(kTabWidth - out.size() % kTabWidth, ' ');
    }
    if (out.size() > kMaxLineLength) out.resize(kMaxLineLength);
    line.swap(out);
  }
  std::size_t keep = line.size();
  while (keep > 0 && line[keep - 1] == ' ') --keep;
  line.resize(keep);
}

LineClass ClassifyLine(const std::string& line) {
  if (line.empty()) return LineClass::Text;
  if (line[0] == ':') return LineClass::Label;
  if (line[0] == '*') return LineClass::Comment;
  return LineClass::Text;
}

std::string LabelNameOf(const std::string& labelLine) {
  if (labelLine.empty()) return {};
  return UpperCaseAscii(labelLine.substr(1));
}

std::string UpperCaseAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

int TStringByteSource::Read(char* buf, std::size_t size, std::size_t& got) {
  got = std::min(size, bytes_.size() - pos_);
  if (got > 0) std::memcpy(buf, bytes_.data() + pos_, got);
  pos_ += got;
  return 0;
}

TExerciseTextReader::TExerciseTextReader(TByteSource& source)
    : source_(source), buffer_(kBufferSize, '\0') {}

bool TExerciseTextReader::Fill() {
  if (atEnd_ || error_ != 0) return false;
  pos_ = 0;
  len_ = 0;
  std::size_t got = 0;
  const int code = source_.Read(buffer_.data(), buffer_.size(), got);
  if (code != 0) {
    error_ = code;
    return false;
  }
  if (got == 0) {
    atEnd_ = true;
    return false;
  }
  len_ = got;
  return true;
}

bool TExerciseTextReader::ReadLine(std::string& line) {
  const bool first = firstLine_;
  firstLine_ = false;
  const bool read = ReadPhysicalLine(line);
  if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  return read;
}

bool TExerciseTextReader::ReadPhysicalLine(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (pos_ == len_ && !Fill()) return any;
    const char c = buffer_[pos_++];
    if (skipLineFeed_) {
      skipLineFeed_ = false;
      if (c == '\n') continue;
    }
    if (c == 26) {
      atEnd_ = true;
      pos_ = len_;
      return any;
    }
    if (c == '\r') {
      skipLineFeed_ = true;
      return true;
    }
    if (c == '\n') return true;
    any = true;
    if (line.size() < kMaxLineLength) line.push_back(c);
  }
}

}  // namespace mero
