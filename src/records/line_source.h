// Where the data-file readers take their lines from: a plain text held in
// memory, or the scrambled body of a record file.
#pragma once

#include <cstddef>
#include <string>

namespace mero {

class TLineSource {
 public:
  virtual ~TLineSource() = default;
  // The next line without its line end; false at the end of the data, or
  // when a read failed (Error then tells).
  virtual bool ReadLine(std::string& line) = 0;
  // The DOS code of a read that failed, 0 while the data was read whole.
  virtual int Error() const { return 0; }
};

// Lines of a text in memory. CR LF, CR and LF alone all end a line; a line
// longer than 255 characters is cut there and the rest of it skipped.
class TTextLines : public TLineSource {
 public:
  explicit TTextLines(std::string text) : text_(std::move(text)) {}
  bool ReadLine(std::string& line) override;

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

}  // namespace mero
