// Exercise texts saved as UTF-16 (editors call it "Unicode"): a text that
// starts with a UTF-16 byte order mark is handed on as UTF-8, so that it is
// read like any UTF-8 text; every other text passes through untouched.
#pragma once

#include <cstddef>
#include <string>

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

  // Decodes the whole units of in_ onto out_; at the end an odd byte left
  // over and a lone surrogate each become U+FFFD.
  void Decode(bool atEnd);

  TByteSource& raw_;
  Mode mode_ = Mode::Unknown;
  std::string in_;   // UTF-16 bytes read and not yet decoded
  std::string out_;  // UTF-8 bytes not yet handed out
  std::size_t outPos_ = 0;
  char32_t high_ = 0;  // a high surrogate waiting for its low half
  bool rawEnded_ = false;
};

}  // namespace mero
