// Test helper: a small reproducible source of random numbers and strings for
// the tests that compare the program with an oracle on many random cases.
#pragma once

#include <cstdint>
#include <string>

namespace mero::testing {

class TestRandom {
 public:
  explicit TestRandom(std::uint32_t seed) : state_(seed) {}
  // 0 to n - 1.
  std::uint32_t Next(std::uint32_t n) {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 8) % n;
  }
  // Up to most characters of the alphabet.
  std::string Of(const std::string& alphabet, std::size_t most) {
    std::string s;
    const std::uint32_t n = Next(static_cast<std::uint32_t>(most + 1));
    for (std::uint32_t k = 0; k < n; ++k) s += alphabet[Next(static_cast<std::uint32_t>(alphabet.size()))];
    return s;
  }

 private:
  std::uint32_t state_;
};

}  // namespace mero::testing
