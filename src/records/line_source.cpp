// Lines of a plain text in memory.
#include "records/line_source.h"

#include "records/record_text.h"

namespace mero {

// Moves pos_ through the text, cutting at the first CR or LF and then stepping over at most one CR
// and one LF, so empty lines are kept.
bool TTextLines::ReadLine(std::string& line) {
  if (pos_ >= text_.size()) return false;
  const std::size_t end = text_.find_first_of("\r\n", pos_);
  const std::size_t stop = end == std::string::npos ? text_.size() : end;
  line = CutShort(std::string_view(text_).substr(pos_, stop - pos_));
  pos_ = stop;
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return true;
}

}  // namespace mero
