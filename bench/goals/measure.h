// Interleaved measurements: a piece of work and its reference are run one
// after the other, many times, so that both see the same machine; the
// medians are compared.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace mero::goals {

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct TPair {
  double work = 0;       // median seconds
  double reference = 0;  // median seconds
  double Ratio() const { return reference > 0 ? work / reference : 0; }
};

// Each function returns the seconds of one run. One warm-up round is not
// counted.
inline TPair MeasurePair(int rounds, const std::function<double()>& work,
                         const std::function<double()>& reference) {
  work();
  reference();
  std::vector<double> w;
  std::vector<double> r;
  for (int i = 0; i < rounds; ++i) {
    r.push_back(reference());
    w.push_back(work());
  }
  return {Median(w), Median(r)};
}

// Seconds per call of f, from a batch of calls long enough to time.
inline double SecondsPerCall(int calls, const std::function<void()>& f) {
  using namespace std::chrono;
  const auto start = steady_clock::now();
  for (int i = 0; i < calls; ++i) f();
  return duration<double>(steady_clock::now() - start).count() / calls;
}

}  // namespace mero::goals
