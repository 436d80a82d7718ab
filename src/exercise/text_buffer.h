// TTextBuffer: one growable block of CP437 text with CR line ends and inline
// caret codes, ended by the terminator 13, 1; navigation by characters and words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mero {

// A buffer of page text. The stored bytes are the text followed by the two
// terminator bytes 13 and 1; Size() counts them, Length() does not. Storage is
// held in whole 1024-byte units (Capacity()). A buffer never grows past
// kMaxSize bytes: before an insertion would pass it, the oldest pages (text up
// to and including the first "^E") are dropped, or all text when there is no
// page separator. Positions are 0-based byte offsets into the text.
class TTextBuffer {
 public:
  static constexpr uint32_t kUnit = 1024;          // allocation unit of every block
  static constexpr uint16_t kMaxSize = 62463;      // largest size, terminator included
  static constexpr uint16_t kNotFound = 63487;     // Find's answer when nothing matches
  static constexpr uint8_t kLineEnd = 13;          // end of a screen line
  static constexpr uint8_t kEndByte = 1;           // end of the text (in the terminator only)
  static constexpr uint8_t kHardSpace = 255;       // shown blank, never a break point

  TTextBuffer();                                   // Init: an empty buffer
  virtual ~TTextBuffer() = default;
  TTextBuffer(const TTextBuffer&) = default;
  TTextBuffer& operator=(const TTextBuffer&) = default;
  TTextBuffer(TTextBuffer&&) noexcept = default;
  TTextBuffer& operator=(TTextBuffer&&) noexcept = default;

  // Releases the storage; the buffer then has no block and size 0. Any later
  // insertion starts again from an empty (cleared) buffer.
  void Done();
  // Back to the empty text: one 1024-byte unit holding 13, 1.
  void Clear();

  uint16_t Length() const { return size_ >= 2 ? static_cast<uint16_t>(size_ - 2) : 0; }
  uint16_t Size() const { return size_; }
  uint32_t Capacity() const { return static_cast<uint32_t>(block_.size()); }
  bool HasBlock() const { return !block_.empty(); }

  // The byte at pos; 13 at pos = Length(), 1 beyond it.
  uint8_t CharAt(uint32_t pos) const;
  // The text without its terminator, and the raw bytes with it (Size() bytes).
  std::string_view Text() const;
  const uint8_t* Data() const { return block_.data(); }

  // Inserts count bytes at pos (clamped to the end). Makes room first.
  virtual void Insert(const char* bytes, uint32_t pos, uint32_t count);
  // Insert at the end, through the virtual Insert.
  virtual void Append(const char* bytes, uint32_t count);

  void Insert(std::string_view bytes, uint32_t pos) { Insert(bytes.data(), pos, static_cast<uint32_t>(bytes.size())); }
  void Append(std::string_view bytes) { Append(bytes.data(), static_cast<uint32_t>(bytes.size())); }
  // Appends a short string (cut to 255 bytes).
  void AppendStr(std::string_view s);
  // Appends the other buffer's text (without its terminator).
  void AppendBuffer(const TTextBuffer& other);
  // Removes count bytes at pos; a range reaching into the terminator is refused.
  void Delete(uint32_t pos, uint32_t count);

  // At most 255 bytes from pos, never past the end of the text.
  std::string GetStr(uint32_t pos, uint32_t count) const;
  // First position >= from where pattern occurs in the text; kNotFound if none
  // (also for an empty pattern).
  uint16_t Find(uint32_t from, std::string_view pattern) const;

  // Character navigation that steps over two-byte caret codes. NextPos skips
  // the codes at pos and returns the position after the character reached
  // (Length() at most). PrevPos steps back over the codes before pos and then
  // one character; it never goes below 0, also for a code at the very start.
  uint16_t NextPos(uint32_t pos) const;
  uint16_t PrevPos(uint32_t pos) const;
  // The word at or before pos, caret codes removed (at most 255 bytes);
  // empty when there is no word character at or before pos.
  std::string WordAt(uint32_t pos) const;
  // Back over non-word bytes, then over the word: the non-word byte before
  // that word, or 0.
  uint16_t PrevWordStart(uint32_t pos) const;
  // Forward over the word at pos, then over non-word bytes: the next word's
  // first byte, or Length() when no word follows.
  uint16_t NextWordStart(uint32_t pos) const;

  // Digits, ASCII letters and the caret.
  static bool IsWordChar(uint8_t c);
  // Removes every caret together with the byte after it (a short string).
  static std::string StripCodes(std::string_view s);
  // Smallest multiple of b that is >= a; a when b is 0. Computed in 32 bits so
  // that rounding a size near 65535 up to the next unit does not wrap to 0.
  static uint32_t RoundUp(uint32_t a, uint32_t b);
  // Sizes a block to bytes rounded up to whole 1024-byte units; 0 releases it.
  static void ResizeBlock(std::vector<uint8_t>& block, uint32_t bytes);

 private:
  void MakeRoom(uint32_t count);

  std::vector<uint8_t> block_;  // its size() is the capacity
  uint16_t size_ = 0;           // bytes in use, terminator included
};

}  // namespace mero
