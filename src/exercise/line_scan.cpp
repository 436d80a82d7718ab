// FindLineBreak and FindLabelStart: sixteen bytes at a time with SSE2 where
// the processor has it, eight at a time in a 64-bit word elsewhere.
#include "exercise/line_scan.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mero {
namespace {

// Finds line ends and label starts by comparing a block of bytes at once; with SSE2 the matches
// become a bit mask whose lowest set bit is the first match. A block is read only while a whole
// one is left before end, and a byte loop finishes the rest. FindLineBreak gathers tabs on its
// way, while FindLabelStart carries from block to block whether the last byte was a break.
bool IsBreak(char c) { return c == '\r' || c == '\n' || c == 26; }

#if !defined(__SSE2__)
// Bytes of x equal to b get their high bit set (and no other byte does).
std::uint64_t EqualBytes(std::uint64_t x, unsigned char b) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
  const std::uint64_t y = x ^ (kOnes * b);
  // A matching byte is zero in y. Adding 0x7f to the low seven bits sets the high bit unless they
  // are all zero, and never carries into the next byte. So 0x00 gives 0x7f and ends as 0x80, while
  // 0x01 gives 0x80, then 0xff, and ends as 0.
  return ~(((y & kLow7) + kLow7) | y | kLow7);
}
#endif

}  // namespace

const char* FindLineBreak(const char* from, const char* end) {
  bool tab = false;
  return FindLineBreak(from, end, tab);
}

const char* FindLineBreak(const char* from, const char* end, bool& tab) {
  const char* p = from;
  tab = false;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i eot = _mm_set1_epi8(26);
  const __m128i ht = _mm_set1_epi8('\t');
  unsigned tabs = 0;
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)), _mm_cmpeq_epi8(v, eot));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    const auto tabMask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, ht)));
    if (mask != 0) {
      const unsigned at = static_cast<unsigned>(__builtin_ctz(mask));
      // Only tabs before the break count: with the break at 5 the mask is 31, bits 0 to 4.
      tab = (tabs | (tabMask & ((1u << at) - 1))) != 0;
      return p + at;
    }
    tabs |= tabMask;
    p += 16;
  }
  tab = tabs != 0;
#else
  while (end - p >= 8) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    const std::uint64_t hit = EqualBytes(x, '\r') | EqualBytes(x, '\n') | EqualBytes(x, 26);
    if (hit != 0) break;  // the byte loop below finds which one
    tab = tab || EqualBytes(x, '\t') != 0;
    p += 8;
  }
#endif
  for (; p < end && !IsBreak(*p); ++p) tab = tab || *p == '\t';
  return p;
}

const char* FindLabelStart(const char* from, const char* end, bool& afterBreak) {
  const char* p = from;
  bool before = afterBreak;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i eot = _mm_set1_epi8(26);
  const __m128i colon = _mm_set1_epi8(':');
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto breaks = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
    const auto colons = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, colon)));
    const auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, eot)));
    // The shift lines a break up with the byte after it: a line feed at 3 sets bit 4, where a
    // colon then counts. Bit 0 comes from the block before.
    const unsigned starts = colons & ((breaks << 1) | (before ? 1u : 0u));
    const unsigned hits = (starts | ends) & 0xFFFFu;
    if (hits != 0) {
      afterBreak = false;
      return p + __builtin_ctz(hits);
    }
    before = (breaks & 0x8000u) != 0;
    p += 16;
  }
#endif
  for (; p < end; ++p) {
    const char c = *p;
    if (c == 26 || (c == ':' && before)) {
      afterBreak = false;
      return p;
    }
    before = c == '\r' || c == '\n';
  }
  // An empty range leaves afterBreak as it was given.
  afterBreak = before;
  return end;
}

}  // namespace mero
