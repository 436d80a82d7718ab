// Exercise text lines: reading physical lines of a .TXT file, normalising
// them (tabs, trailing spaces) and classifying them as text, label or comment.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "exercise/line_scan.h"

namespace mero {

inline constexpr std::size_t kMaxLineLength = 255;
inline constexpr std::size_t kTabWidth = 3;

enum class LineClass { Text, Label, Comment };

// Tabs to spaces at 3-column stops (cut to 255 after each), trailing spaces
// removed. Applying it twice gives the same line.
void NormaliseLine(std::string& line);

// The same for a line of at most 255 bytes without copying it unless it has
// a tab: the result views line itself, or scratch. mayHaveTab false says the
// line has none.
std::string_view NormalisedLine(std::string_view line, std::string& scratch, bool mayHaveTab = true);


// Class of a normalised line by its first character.
LineClass ClassifyLine(std::string_view line);

// The label name of a label line: the rest after the colon, a-z to capitals.
std::string LabelNameOf(const std::string& labelLine);

// ASCII a-z to A-Z; every other byte unchanged.
std::string UpperCaseAscii(std::string text);

// Where the reader gets its bytes: fills buf with up to size bytes, sets got
// (0 at the end of the file) and returns a DOS result code (0 for success).
class TByteSource {
 public:
  virtual ~TByteSource() = default;
  virtual int Read(char* buf, std::size_t size, std::size_t& got) = 0;
};

// Source over bytes in memory (tests, small texts).
class TStringByteSource : public TByteSource {
 public:
  explicit TStringByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
  int Read(char* buf, std::size_t size, std::size_t& got) override;

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

// Physical lines of an exercise text through a large buffer. A line ends at
// CR LF, CR or LF; character 26 ends the text; a line keeps its first 255
// characters and the rest of it is skipped. A UTF-8 byte order mark at the
// very start of the text (written by some editors) is dropped, so that a
// first label line is still a label.
class TExerciseTextReader {
 public:
  static constexpr std::size_t kBufferSize = 1 << 18;

  explicit TExerciseTextReader(TByteSource& source);

  // Next line as read (not normalised). False at the end of the text or on a
  // read error (then Error() is non-zero).
  bool ReadLine(std::string& line);
  // The same without a copy: line views the reader's buffer and stays valid
  // until the next call. tab tells whether the line has a tab.
  bool ReadLine(std::string_view& line, bool& tab) {
    // Inline, the common case: a line that ends inside the buffer.
    if (!firstLine_ && pos_ < len_) {
      const char* from = buffer_.data() + pos_;
      const char* end = buffer_.data() + len_;
      if (skipLineFeed_ && *from == '\n') ++from;
      const char* stop = from < end ? FindLineBreak(from, end, tab) : end;
      if (stop < end && *stop != 26) {
        line = std::string_view(from, std::min(static_cast<std::size_t>(stop - from), kMaxLineLength));
        skipLineFeed_ = *stop == '\r';
        pos_ = static_cast<std::size_t>(stop + 1 - buffer_.data());
        return true;
      }
    }
    return ReadLineOtherwise(line, tab);
  }
  int Error() const { return error_; }
  // After character 26 ended the text: whether the reader's buffer still
  // held bytes other than blanks, line ends and 26 after it (text the
  // reading never takes), and whether the 26 stood after text on its line.
  bool TextAfterEnd() const { return textAfterEnd_; }
  bool EndInLine() const { return endInLine_; }

 private:
  bool Fill();
  bool ReadLineOtherwise(std::string_view& line, bool& tab);
  bool ReadPhysicalLine(std::string_view& line, bool& tab);

  TByteSource& source_;
  std::string buffer_;
  std::string carry_;  // the start of a line that runs on into the next buffer
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool atEnd_ = false;
  bool skipLineFeed_ = false;
  bool firstLine_ = true;
  bool textAfterEnd_ = false;
  bool endInLine_ = false;
  int error_ = 0;
};

}  // namespace mero
