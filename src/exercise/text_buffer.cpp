// TTextBuffer: storage in 1024-byte units, the size limit that drops the
// oldest pages, and navigation over caret codes and words.
#include "exercise/text_buffer.h"

#include <algorithm>
#include <cstring>

namespace mero {

namespace {

// Holds page text in one byte block, closed by a line end and an end byte that move along with
// every insertion and deletion. Additions all come down to Insert, which has MakeRoom drop text
// from the front when the size limit would be passed, so positions kept by a caller may go stale.
// The navigation methods treat a caret and the byte after it as one code without width. After Done
// the buffer holds nothing, and the next insertion sets it up again.
constexpr uint8_t kCaret = '^';
constexpr uint32_t kShortMax = 255;

}  // namespace

TTextBuffer::TTextBuffer() { Clear(); }

void TTextBuffer::Done() {
  ResizeBlock(block_, 0);
  size_ = 0;
}

void TTextBuffer::Clear() {
  ResizeBlock(block_, 2);
  block_[0] = kLineEnd;
  block_[1] = kEndByte;
  size_ = 2;
}

uint8_t TTextBuffer::CharAt(uint32_t pos) const {
  if (pos > Length()) return kEndByte;
  // After Done there is no block to read, so the answers are those of an empty buffer.
  if (size_ < 2) return pos == 0 ? kLineEnd : kEndByte;
  return block_[pos];
}

std::string_view TTextBuffer::Text() const {
  if (size_ < 2) return {};
  return {reinterpret_cast<const char*>(block_.data()), Length()};
}

void TTextBuffer::Insert(const char* bytes, uint32_t pos, uint32_t count) {
  if (count == 0) return;
  // The new text alone may not exceed what a buffer can hold.
  count = std::min<uint32_t>(count, kMaxSize - 2u);
  std::string copy;
  const auto* base = reinterpret_cast<const char*>(block_.data());
  if (!block_.empty() && bytes >= base && bytes < base + block_.size()) {
    copy.assign(bytes, count);  // the source is our own block, which may move
    bytes = copy.data();
  }
  MakeRoom(count);
  // Clamped only after MakeRoom, which may have shortened the text: an append then still lands at
  // the new end.
  pos = std::min<uint32_t>(pos, Length());
  std::memmove(block_.data() + pos + count, block_.data() + pos, size_ - pos);
  std::memcpy(block_.data() + pos, bytes, count);
  size_ = static_cast<uint16_t>(size_ + count);
}

void TTextBuffer::Append(const char* bytes, uint32_t count) { Insert(bytes, Length(), count); }

void TTextBuffer::AppendStr(std::string_view s) { Append(s.substr(0, kShortMax)); }

void TTextBuffer::AppendBuffer(const TTextBuffer& other) {
  if (&other == this) {
    std::string copy(Text());
    Append(copy);
    return;
  }
  Append(other.Text());
}

void TTextBuffer::Delete(uint32_t pos, uint32_t count) {
  // A range that runs past the end deletes nothing: with length 10, position 8 and count 3, 3 is
  // more than the 2 left. Testing pos first keeps the subtraction from wrapping.
  if (count == 0 || pos > Length() || count > Length() - pos) return;
  std::memmove(block_.data() + pos, block_.data() + pos + count, size_ - pos - count);
  size_ = static_cast<uint16_t>(size_ - count);
  ResizeBlock(block_, size_);
}

std::string TTextBuffer::GetStr(uint32_t pos, uint32_t count) const {
  if (pos >= Length()) return {};
  count = std::min({count, kShortMax, Length() - pos});
  return std::string(Text().substr(pos, count));
}

uint16_t TTextBuffer::Find(uint32_t from, std::string_view pattern) const {
  if (pattern.empty() || from >= Length()) return kNotFound;
  size_t at = Text().find(pattern, from);
  return at == std::string_view::npos ? kNotFound : static_cast<uint16_t>(at);
}

uint16_t TTextBuffer::NextPos(uint32_t pos) const {
  uint32_t len = Length();
  uint32_t p = std::min(pos, len);
  while (p + 1 < len && block_[p] == kCaret) p += 2;
  // In "^Sab", position 0 skips the code to 2 and gives 3, just past the a.
  if (p >= len) return static_cast<uint16_t>(len);
  return static_cast<uint16_t>(p + 1);
}

uint16_t TTextBuffer::PrevPos(uint32_t pos) const {
  uint32_t p = std::min<uint32_t>(pos, Length());
  while (p >= 2 && block_[p - 2] == kCaret) p -= 2;
  // In "a^Sb", position 3 steps back over the code to 1 and gives 0, the a.
  return p == 0 ? 0 : static_cast<uint16_t>(p - 1);
}

std::string TTextBuffer::WordAt(uint32_t pos) const {
  uint32_t len = Length();
  if (len == 0) return {};
  // Signed, because the search to the left ends at -1 when no word byte is found. From the space
  // in "one, two" it reaches the e at 2 and the word is "one".
  int64_t p = std::min<uint32_t>(pos, len - 1);
  while (p >= 0 && !IsWordChar(block_[p])) --p;
  if (p < 0) return {};
  uint32_t start = static_cast<uint32_t>(p);
  uint32_t end = start;
  while (start > 0 && IsWordChar(block_[start - 1])) --start;
  while (end + 1 < len && IsWordChar(block_[end + 1])) ++end;
  std::string word = StripCodes(Text().substr(start, end - start + 1));
  if (word.size() > kShortMax) word.resize(kShortMax);
  return word;
}

uint16_t TTextBuffer::PrevWordStart(uint32_t pos) const {
  uint32_t p = std::min<uint32_t>(pos, Length());
  while (p > 0 && !IsWordChar(CharAt(p))) --p;
  while (p > 0 && IsWordChar(CharAt(p))) --p;
  return static_cast<uint16_t>(p);
}

// Leaves the word at pos first, so 0 in "one two" gives 4; without a further word the result is
// the length.
uint16_t TTextBuffer::NextWordStart(uint32_t pos) const {
  uint32_t len = Length();
  uint32_t p = std::min(pos, len);
  while (p < len && IsWordChar(block_[p])) ++p;
  while (p < len && !IsWordChar(block_[p])) ++p;
  return static_cast<uint16_t>(p);
}

bool TTextBuffer::IsWordChar(uint8_t c) {
  // The caret counts as part of a word, so a code such as ^S does not split it; WordAt strips
  // codes afterwards.
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == kCaret;
}

std::string TTextBuffer::StripCodes(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (static_cast<uint8_t>(s[i]) == kCaret) {
      ++i;  // the code byte goes with it
      continue;
    }
    out.push_back(s[i]);
  }
  return out;
}

uint32_t TTextBuffer::RoundUp(uint32_t a, uint32_t b) {
  if (b == 0) return a;
  // With a unit of 1024, 1024 stays 1024 and 1025 becomes 2048.
  return (a + b - 1) / b * b;
}

void TTextBuffer::ResizeBlock(std::vector<uint8_t>& block, uint32_t bytes) {
  uint32_t n = RoundUp(bytes, kUnit);
  // Changes within the same unit leave the block where it is.
  if (block.size() == n) return;
  bool shrinking = n < block.size();
  block.resize(n);
  if (shrinking) block.shrink_to_fit();
}

void TTextBuffer::MakeRoom(uint32_t count) {
  if (size_ < 2) Clear();
  while (size_ + count > kMaxSize) {
    // Each round drops the text up to and including the first ^E. Without one left, all the old
    // text goes.
    uint16_t sep = Find(0, "^E");
    if (sep == kNotFound) {
      Clear();
      break;
    }
    Delete(0, sep + 2u);
  }
  ResizeBlock(block_, size_ + count);
}

}  // namespace mero
