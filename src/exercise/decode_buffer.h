// What a byte source that decodes another keeps: the raw bytes read and not
// yet decoded (a sequence cut by the end of a block stays at their front)
// and the decoded bytes not yet handed out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "exercise/exercise_text.h"

namespace mero {

class TDecodeBuffer {
 public:
  std::string in;
  std::string out;

  bool RawEnded() const { return rawEnded_; }
  // Decoded bytes read straight from the first block (in holds them).
  void Start(bool rawEnded) { rawEnded_ = rawEnded; }

  // Hands decoded bytes out into buf. While none are left, the source has
  // more and stopped() is false, reads a block onto in and calls
  // decode(atEnd), which decodes what it can of in onto out.
  template <class Decode, class Stopped>
  int Read(TByteSource& raw, char* buf, std::size_t size, std::size_t& got, Decode decode, Stopped stopped) {
    while (outPos_ == out.size() && !rawEnded_ && !stopped()) {
      out.clear();
      outPos_ = 0;
      const std::size_t kept = in.size();
      in.resize(kept + std::max<std::size_t>(size, 4));
      std::size_t n = 0;
      const int code = raw.Read(in.data() + kept, in.size() - kept, n);
      in.resize(kept + n);
      if (code != 0) {
        got = 0;
        return code;
      }
      rawEnded_ = n == 0;
      decode(rawEnded_);
    }
    got = std::min(size, out.size() - outPos_);
    std::copy_n(out.data() + outPos_, got, buf);
    outPos_ += got;
    return 0;
  }

 private:
  std::size_t outPos_ = 0;
  bool rawEnded_ = false;
};

}  // namespace mero
