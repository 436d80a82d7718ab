// The encoding of an exercise text, decided when it is compiled: a text that
// is valid UTF-8 with multi-byte sequences is read as UTF-8 and stored as
// code page 437; any other text is code page 437 already.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/decode_buffer.h"
#include "exercise/exercise_text.h"
#include "exercise/utf16_source.h"

namespace mero {

enum class TTextEncoding { Cp437, Utf8 };

// Watches the bytes of a text as they are read, up to the character 26 that
// ends a text, and says which encoding they are in.
class TEncodingSniffer {
 public:
  void See(std::string_view bytes);
  TTextEncoding Encoding() const;
  // A multi-byte sequence seen and nothing that is not UTF-8 so far: the
  // text may still turn out to be either.
  bool MayBeUtf8() const { return multiByte_ && !invalid_; }
  // Nothing but ASCII seen (up to a character 26).
  bool AsciiOnly() const { return !multiByte_ && !invalid_ && pending_.empty(); }

 private:
  std::string pending_;  // a sequence cut by the end of the last block
  bool invalid_ = false;
  bool multiByte_ = false;
  bool ended_ = false;
};

// A character of a UTF-8 text that code page 437 lacks: the physical line it
// is on (from 1), the character and what was stored for it.
struct TFallbackNote {
  long line = 0;
  char32_t character = 0;
  std::string stored;
};

// The bytes the exercise text reader reads. For a text taken as code page
// 437 they are the file's bytes, watched by a sniffer unless watch is false
// (the encoding is known); for a UTF-8 text they are decoded to code page 437
// (the byte order mark at its start dropped, a character the code page lacks
// stored as its fallback and noted). A text saved as UTF-16 is first turned
// into UTF-8, so it is read as a UTF-8 text.
class TExerciseTextSource : public TByteSource {
 public:
  TExerciseTextSource(TByteSource& raw, TTextEncoding encoding, bool watch = true);
  int Read(char* buf, std::size_t size, std::size_t& got) override;

  // The encoding the bytes read so far are in (code page 437 reading).
  TTextEncoding Detected() const { return sniffer_.Encoding(); }
  bool MayBeUtf8() const { return sniffer_.MayBeUtf8(); }
  bool AsciiOnly() const { return sniffer_.AsciiOnly(); }
  // Of a UTF-8 reading: whether the block that held the character 26 that
  // ended the text held more than blanks and line ends after it.
  bool TextAfterEnd() const { return textAfterEnd_; }
  // The fallbacks of a UTF-8 reading, in text order.
  const std::vector<TFallbackNote>& Fallbacks() const { return notes_; }

 private:
  void Decode(std::string_view bytes, bool atEnd);
  void Emit(char32_t u);
  // Follows the starts of lines: a line whose first character is '*' is a comment.
  void NoteLineStart(char32_t u);

  TUtf16Source utf16_;  // over the file's bytes
  TByteSource& raw_;    // the bytes read: utf16_
  TTextEncoding encoding_;
  bool watch_;
  TEncodingSniffer sniffer_;
  TDecodeBuffer buffer_;  // UTF-8 bytes in, code page 437 bytes out
  bool textEnded_ = false;  // character 26 seen
  bool textAfterEnd_ = false;
  bool atStart_ = true;
  bool afterCr_ = false;
  long line_ = 1;
  bool atLineStart_ = true;
  bool inComment_ = false;
  std::vector<TFallbackNote> notes_;
};

// "U+20AC is not in code page 437; stored as "EUR"" (or "left out").
std::string FallbackText(const TFallbackNote& note);

// The compile warnings for the fallbacks of textPath: one line per
// character and line ("LESSON.TXT line 4: U+201C is not in code page 437;
// stored as \""), at most kMaxFallbackWarnings, then one line counting the rest.
inline constexpr std::size_t kMaxFallbackWarnings = 20;
std::vector<std::string> FallbackWarnings(const std::string& textPath,
                                          const std::vector<TFallbackNote>& notes);

}  // namespace mero
