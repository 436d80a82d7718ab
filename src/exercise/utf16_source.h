// Exercise texts saved as UTF-16 (editors call it "Unicode"): a text that
// starts with a UTF-16 byte order mark, or without one whose first two
// characters are ASCII with a zero byte each, is handed on as UTF-8, so that
// it is read like any UTF-8 text; every other text passes through untouched.
#pragma once

#include <cstddef>
#include <string>

#include "exercise/decode_buffer.h"
#include "exercise/exercise_text.h"

namespace mero {

class TUtf16Source : public TByteSource {
 public:
  explicit TUtf16Source(TByteSource& raw) : raw_(raw) {}
  int Read(char* buf, std::size_t size, std::size_t& got) override;

  // Whether the text turned out to be UTF-16 (known after the first Read).
  bool Transcoding() const { return mode_ == Mode::Little || mode_ == Mode::Big; }

 private:
  enum class Mode { Unknown, Plain, Little, Big };

  // Decodes the whole units of the buffer's raw bytes onto its UTF-8 ones;
  // at the end an odd byte left over and a lone surrogate each become U+FFFD.
  void Decode(bool atEnd);

  TByteSource& raw_;
  Mode mode_ = Mode::Unknown;
  TDecodeBuffer buffer_;  // UTF-16 bytes in, UTF-8 bytes out
  char32_t high_ = 0;     // a high surrogate waiting for its low half
};

}  // namespace mero
