// The hash of a label name (or of a part of one) that the label index's
// buckets and prefix groups sort names by.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace mero {

// 32 bits of a 64-bit hash of a short name, eight bytes at a time. When the
// bytes after the name may be read (up to end), its last word is read whole
// and masked: the same hash as without end. (Inline: the pass that buckets
// every name of an index spends much of its time here.)
[[gnu::always_inline]] inline std::uint32_t NameHash(std::string_view s, const char* end = nullptr) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = s.size() * kMul;
  const char* p = s.data();
  std::size_t n = s.size();
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * kMul;
    h ^= h >> 29;
  }
  if (n > 0) {
    std::uint64_t w = 0;
    if (end != nullptr && end - p >= 8) {
      // The bytes past the name masked off: the word memcpy of n bytes gives.
      std::memcpy(&w, p, 8);
      if constexpr (std::endian::native == std::endian::little) {
        w &= ~std::uint64_t{0} >> (8 * (8 - n));
      } else {
        w &= ~std::uint64_t{0} << (8 * (8 - n));
      }
    } else {
      std::memcpy(&w, p, n);
    }
    h = (h ^ w) * kMul;
    h ^= h >> 29;
  }
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return static_cast<std::uint32_t>(h >> 32);
}

// NameHash of the part of the length bytes at name before their first '.' or
// '-' (all of them when there is none), reading up to end. A name whose first
// eight bytes hold its mark or all of it, with eight bytes there to read,
// takes one word and no branch on its bytes.
[[gnu::always_inline]] inline std::uint32_t BaseHash(const char* name, std::size_t length, const char* end) {
  if (end - name >= 8 && length > 0) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    std::uint64_t w;
    std::memcpy(&w, name, 8);
    if constexpr (std::endian::native == std::endian::little) {
      const std::uint64_t dots = w ^ (kOnes * '.');
      const std::uint64_t dashes = w ^ (kOnes * '-');
      // A high bit for each byte that is a mark, exact up to the first one.
      std::uint64_t marks = ((dots - kOnes) & ~dots & kHighs) | ((dashes - kOnes) & ~dashes & kHighs);
      if (length < 8) marks &= ~std::uint64_t{0} >> (8 * (8 - length));
      if (marks != 0 || length <= 8) {
        const std::size_t n = marks != 0 ? static_cast<std::size_t>(std::countr_zero(marks)) / 8 : length;
        constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
        std::uint64_t h = n * kMul;
        if (n > 0) {
          h = (h ^ (w & (~std::uint64_t{0} >> (8 * (8 - n))))) * kMul;
          h ^= h >> 29;
        }
        h *= 0xD6E8FEB86659FD93ull;
        h ^= h >> 32;
        return static_cast<std::uint32_t>(h >> 32);
      }
    }
  }
  std::size_t n = 0;
  while (n < length && name[n] != '.' && name[n] != '-') ++n;
  return NameHash(std::string_view(name, n), end);
}

}  // namespace mero
