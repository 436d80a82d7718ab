// TakeLabelCensus: FindLabelStart skips the text between label lines many
// bytes at a time; only the label lines themselves are looked at.
#include "exercise/label_census.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "exercise/line_scan.h"

namespace mero {

int TakeLabelCensus(TByteSource& source, TLabelCensus& census,
                    const std::function<std::size_t(std::string_view)>& storedLength,
                    const std::function<void(std::int64_t)>& advance) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::string buffer(TExerciseTextReader::kBufferSize, '\0');
  std::string carry;          // a label line that runs on into the next block
  std::size_t carryRoom = 0;  // how much of it is kept
  bool inLabel = false;
  bool afterBreak = true;     // the text starts at the start of a line
  bool firstBlock = true;
  const char* reported = nullptr;  // bytes of the block up to here were told to advance
  auto report = [&](const char* upTo) {
    advance(upTo - reported);
    reported = upTo;
  };
  auto count = [&](std::string_view line) {
    ++census.entries;
    census.nameBytes += static_cast<std::int64_t>(storedLength(line)) - 1;
  };
  for (;;) {
    std::size_t got = 0;
    const int code = source.Read(buffer.data(), buffer.size(), got);
    if (code != 0) return code;
    if (got == 0) break;
    const char* p = buffer.data();
    const char* end = p + got;
    reported = p;
    // The mark's three bytes count towards the first line's 255.
    const char* firstLine = nullptr;
    if (firstBlock) {
      firstBlock = false;
      firstLine = p;
      if (std::string_view(p, std::min<std::size_t>(got, 3)) == kByteOrderMark) {
        p += 3;
        firstLine = p;
      }
    }
    if (inLabel) {
      const char* stop = FindLineBreak(p, end);
      carry.append(p, std::min(static_cast<std::size_t>(stop - p), carryRoom - carry.size()));
      if (stop == end) {
        report(end);
        continue;
      }
      inLabel = false;
      count(carry);
      if (*stop == 26) return 0;
      p = stop;
      afterBreak = false;
    }
    for (;;) {
      const char* start = FindLabelStart(p, end, afterBreak);
      report(start);
      if (start == end) break;
      if (*start == 26) return 0;
      const std::size_t room = start == firstLine && firstLine != buffer.data()
                                   ? kMaxLineLength - kByteOrderMark.size()
                                   : kMaxLineLength;
      const char* stop = FindLineBreak(start, end);
      const auto length = static_cast<std::size_t>(stop - start);
      if (stop == end) {
        carry.assign(start, std::min(length, room));
        carryRoom = room;
        inLabel = true;
        report(end);
        break;
      }
      count(std::string_view(start, std::min(length, room)));
      if (*stop == 26) return 0;
      p = stop;
      afterBreak = false;
    }
  }
  if (inLabel) count(carry);
  return 0;
}

}  // namespace mero
