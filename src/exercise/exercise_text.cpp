// Exercise text lines: the physical line reader, the normaliser and the
// line classes.
#include "exercise/exercise_text.h"

#include <algorithm>
#include <cstring>

#include "exercise/line_scan.h"

namespace mero {

// Turns the bytes of a source into lines and brings a line into the form the classing expects.
// Lines that end inside the buffer are taken by the inline ReadLine; the first line, refills and
// character 26 go through ReadLineOtherwise and ReadPhysicalLine, which calls Fill for more bytes.
// Both paths share pos_, len_ and skipLineFeed_. The reader does not normalise, so a caller does
// that before ClassifyLine, which looks at the first character only.
std::string_view NormalisedLine(std::string_view line, std::string& scratch, bool mayHaveTab) {
  const char* tab =
      mayHaveTab ? static_cast<const char*>(std::memchr(line.data(), '\t', line.size())) : nullptr;
  if (tab != nullptr) {
    // Runs between tabs are copied whole; a tab adds the spaces to the next
    // stop. Nothing is added once 255 characters are there.
    scratch.resize(kMaxLineLength + kTabWidth);
    char* out = scratch.data();
    std::size_t n = 0;
    const char* from = line.data();
    const char* end = from + line.size();
    for (;;) {
      const auto run = static_cast<std::size_t>((tab != nullptr ? tab : end) - from);
      // Eight bytes at a time: a copy of a length the compiler knows to be
      // short would otherwise become a slow string instruction.
      std::size_t take = std::min(run, kMaxLineLength - n);
      const char* src = from;
      for (; take >= 8; take -= 8, src += 8, n += 8) std::memcpy(out + n, src, 8);
      for (; take > 0; --take) out[n++] = *src++;
      if (tab == nullptr || n >= kMaxLineLength) break;
      // At column 4 this gives 2 spaces, at column 3 a full 3. As 255 is a multiple of 3, the last
      // stop falls exactly on the limit.
      const std::size_t spaces = kTabWidth - n % kTabWidth;
      std::memset(out + n, ' ', spaces);
      n += spaces;
      if (n >= kMaxLineLength) break;
      from = tab + 1;
      tab = static_cast<const char*>(std::memchr(from, '\t', static_cast<std::size_t>(end - from)));
    }
    line = std::string_view(out, std::min(n, kMaxLineLength));
  }
  // Done after the tabs are expanded, so a trailing tab goes too and a blank line becomes empty.
  std::size_t keep = line.size();
  while (keep > 0 && line[keep - 1] == ' ') --keep;
  return line.substr(0, keep);
}

void NormaliseLine(std::string& line) {
  std::string scratch;
  const std::string_view normal = NormalisedLine(line, scratch);
  // Without a tab the result is a front part of line itself, so shortening is enough; otherwise it
  // lies in scratch.
  if (normal.data() == line.data()) {
    line.resize(normal.size());
  } else {
    line.assign(normal);
  }
}

LineClass ClassifyLine(std::string_view line) {
  if (line.empty()) return LineClass::Text;
  if (line[0] == ':') return LineClass::Label;
  if (line[0] == '*') return LineClass::Comment;
  return LineClass::Text;
}

std::string LabelNameOf(const std::string& labelLine) {
  // substr(1) throws on an empty string.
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
  // pos_ never passes the size, so the subtraction cannot wrap; at the end got is 0, which Fill
  // takes as the end.
  got = std::min(size, bytes_.size() - pos_);
  if (got > 0) std::memcpy(buf, bytes_.data() + pos_, got);
  pos_ += got;
  return 0;
}

TExerciseTextReader::TExerciseTextReader(TByteSource& source)
    : source_(source), buffer_(kBufferSize, '\0') {}

bool TExerciseTextReader::Fill() {
  // Both states are final: the source is not asked again after its end or an error.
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
  std::string_view view;
  bool tab = false;
  const bool read = ReadLine(view, tab);
  line.assign(view);
  return read;
}

bool TExerciseTextReader::ReadLineOtherwise(std::string_view& line, bool& tab) {
  const bool first = firstLine_;
  firstLine_ = false;
  const bool read = ReadPhysicalLine(line, tab);
  if (first && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  return read;
}

bool TExerciseTextReader::ReadPhysicalLine(std::string_view& line, bool& tab) {
  line = {};
  tab = false;
  carry_.clear();
  bool carrying = false;  // part of the line is in carry_
  bool any = false;
  for (;;) {
    // A last line without a line end is still returned; the call after it gives false.
    if (pos_ == len_ && !Fill()) {
      if (carrying) line = carry_;
      return any;
    }
    // Tested after the refill, so a CR LF split between two buffers ends one line, not two.
    if (skipLineFeed_) {
      skipLineFeed_ = false;
      if (buffer_[pos_] == '\n') {
        ++pos_;
        continue;
      }
    }
    const char* from = buffer_.data() + pos_;
    const char* end = buffer_.data() + len_;
    bool tabHere = false;
    const char* stop = FindLineBreak(from, end, tabHere);
    const auto n = static_cast<std::size_t>(stop - from);
    any = any || n > 0;
    tab = tab || tabHere;  // (a tab past the 255th character only costs a look)
    if (!carrying && stop < end) {
      line = std::string_view(from, std::min(n, kMaxLineLength));
    } else {
      carrying = true;
      // With 200 characters carried and 100 more found, 55 are appended; pos_ still moves past all
      // 100.
      const std::size_t room = kMaxLineLength - std::min(kMaxLineLength, carry_.size());
      carry_.append(from, std::min(n, room));
      line = carry_;
    }
    pos_ += n;
    if (stop == end) continue;  // the line goes on in the next buffer
    const char c = *stop;
    ++pos_;
    if (c == 26) {
      atEnd_ = true;
      endInLine_ = any;
      textAfterEnd_ = std::any_of(from + n + 1, end, [](char b) {
        return b != ' ' && b != '\t' && b != '\r' && b != '\n' && b != 26 && b != 0;
      });
      // Leaves nothing for the inline path, so the next call reaches Fill, which atEnd_ stops.
      pos_ = len_;
      return any;
    }
    if (c == '\r') skipLineFeed_ = true;
    return true;
  }
}

}  // namespace mero
