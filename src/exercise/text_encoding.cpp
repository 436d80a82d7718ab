// Deciding an exercise text's encoding and reading a UTF-8 text as code page
// 437 for the compiler.
#include "exercise/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/charset.h"

namespace mero {

namespace {

constexpr char kEndOfText = 26;

// The length of the run of ASCII bytes other than 26 at the start of bytes,
// sixteen bytes at a time with SSE2 (where the processor has it) and eight
// at a time while it lasts (not to the exact end: callers look at the rest
// byte by byte).
std::size_t PlainAsciiRun(std::string_view bytes) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kEnds = kOnes * static_cast<unsigned char>(kEndOfText);
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i ends = _mm_set1_epi8(kEndOfText);
  for (; i + 16 <= bytes.size(); i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
    if (_mm_movemask_epi8(_mm_or_si128(v, _mm_cmpeq_epi8(v, ends))) != 0) break;
  }
#endif
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, bytes.data() + i, 8);
    const std::uint64_t x = w ^ kEnds;  // a zero byte where w has 26
    if ((w & kHigh) != 0 || ((x - kOnes) & ~x & kHigh) != 0) break;
  }
  return i;
}

}  // namespace

void TEncodingSniffer::See(std::string_view bytes) {
  if (invalid_ || ended_) return;
  std::string joined;
  if (!pending_.empty()) {
    joined = pending_ + std::string(bytes);
    bytes = joined;
    pending_.clear();
  }
  std::size_t i = 0;
  while (i < bytes.size()) {
    i += PlainAsciiRun(bytes.substr(i));
    if (i == bytes.size()) break;
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      if (c == kEndOfText) {
        ended_ = true;
        return;
      }
      ++i;
      continue;
    }
    char32_t u = 0;
    const int n = DecodeUtf8(bytes.substr(i), u);
    if (n < 0) {
      invalid_ = true;
      return;
    }
    if (n == 0) {
      pending_ = std::string(bytes.substr(i));
      return;
    }
    multiByte_ = true;
    i += static_cast<std::size_t>(n);
  }
}

TTextEncoding TEncodingSniffer::Encoding() const {
  // A sequence still cut short at the end of the text is not UTF-8.
  const bool valid = !invalid_ && (ended_ || pending_.empty());
  return valid && multiByte_ ? TTextEncoding::Utf8 : TTextEncoding::Cp437;
}

TExerciseTextSource::TExerciseTextSource(TByteSource& raw, TTextEncoding encoding, bool watch)
    : utf16_(raw), raw_(utf16_), encoding_(encoding), watch_(watch) {}

int TExerciseTextSource::Read(char* buf, std::size_t size, std::size_t& got) {
  if (encoding_ == TTextEncoding::Cp437) {
    const int code = raw_.Read(buf, size, got);
    if (code == 0 && watch_) sniffer_.See(std::string_view(buf, got));
    return code;
  }
  return buffer_.Read(
      raw_, buf, size, got, [this](bool atEnd) { Decode(buffer_.in, atEnd); }, [this] { return textEnded_; });
}

void TExerciseTextSource::Decode(std::string_view bytes, bool atEnd) {
  std::size_t i = 0;
  while (i < bytes.size() && !textEnded_) {
    // A run of ASCII goes over as it is; only its line ends are counted.
    const std::size_t run = atStart_ ? 0 : PlainAsciiRun(bytes.substr(i));
    if (run > 0) {
      for (const char c : bytes.substr(i, run)) {
        if (c == '\n' && !afterCr_) ++line_;
        if (c == '\r') ++line_;
        afterCr_ = c == '\r';
        NoteLineStart(c);
      }
      buffer_.out.append(bytes.data() + i, run);
      i += run;
      continue;
    }
    char32_t u = 0;
    int n = DecodeUtf8(bytes.substr(i), u);
    if (n == 0 && !atEnd) break;  // the rest of the sequence comes with the next block
    if (n <= 0) {
      // Not UTF-8 after all (the file changed since it was looked at).
      u = 0xFFFD;
      n = 1;
    }
    i += static_cast<std::size_t>(n);
    Emit(u);
  }
  if (textEnded_ && !textAfterEnd_) {
    const std::string_view rest = bytes.substr(i);
    textAfterEnd_ = rest.find_first_not_of(std::string_view(" \t\r\n\x1A\0", 6)) != std::string_view::npos;
  }
  buffer_.in.erase(0, textEnded_ ? buffer_.in.size() : i);
}

void TExerciseTextSource::Emit(char32_t u) {
  const bool first = atStart_;
  atStart_ = false;
  if (first && u == 0xFEFF) return;  // the byte order mark some editors write
  if (u == static_cast<char32_t>(kEndOfText)) textEnded_ = true;
  if (u == '\n') {
    if (!afterCr_) ++line_;
    afterCr_ = false;
    NoteLineStart(u);
    buffer_.out.push_back('\n');
    return;
  }
  afterCr_ = u == '\r';
  NoteLineStart(u);
  const std::size_t before = buffer_.out.size();
  // A comment line never reaches the compiled file: its fallbacks go unsaid.
  if (!AppendCp437(buffer_.out, u) && !inComment_) notes_.push_back({line_, u, buffer_.out.substr(before)});
  if (afterCr_) ++line_;
}

void TExerciseTextSource::NoteLineStart(char32_t u) {
  if (u == '\r' || u == '\n') {
    atLineStart_ = true;
    inComment_ = false;
  } else if (atLineStart_) {
    atLineStart_ = false;
    inComment_ = u == '*';
  }
}

std::string FallbackText(const TFallbackNote& note) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(note.character));
  const char quote = note.stored.find('"') == std::string::npos ? '"' : '\'';
  return std::string(code) + " is not in code page 437; " +
         (note.stored.empty() ? "left out" : "stored as " + (quote + note.stored + quote));
}

std::vector<std::string> FallbackWarnings(const std::string& textPath,
                                          const std::vector<TFallbackNote>& notes) {
  std::vector<std::string> warnings;
  std::set<std::pair<long, char32_t>> seen;
  std::size_t more = 0;
  for (const TFallbackNote& note : notes) {
    if (!seen.insert({note.line, note.character}).second) continue;
    if (warnings.size() == kMaxFallbackWarnings) {
      ++more;
      continue;
    }
    warnings.push_back(textPath + " line " + std::to_string(note.line) + ": " + FallbackText(note));
  }
  if (more > 0) {
    warnings.push_back(textPath + ": " + std::to_string(more) +
                       " more characters not in code page 437");
  }
  return warnings;
}

}  // namespace mero
