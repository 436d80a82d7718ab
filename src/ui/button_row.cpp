// Laying out a question window's button row and moving along it with the arrow keys.
#include "ui/button_row.h"

#include <algorithm>

namespace mero {

namespace {

struct TGroupLayout {
  std::vector<int> widths;
  int gap = 0;
  int Span() const {
    int s = 0;
    for (int w : widths) s += w + gap;
    return s;
  }
};

TGroupLayout Group(const std::vector<TRowButton>& buttons, int shrink, int gap, bool minimal) {
  TGroupLayout g;
  g.gap = gap;
  for (const TRowButton& b : buttons) g.widths.push_back(minimal ? b.caption + 2 : std::max(b.caption + 2, b.natural - shrink));
  return g;
}

// The places of both groups, or none when they overlap or leave the row.
std::vector<TRowPlace> Try(int start, int end, const TGroupLayout& left, const TGroupLayout& right) {
  std::vector<TRowPlace> out;
  int x = start;
  int leftEnd = start;
  for (int w : left.widths) {
    out.push_back({x, w});
    leftEnd = x + w;
    x += w + left.gap;
  }
  x = end - right.Span();
  if (!right.widths.empty() && x < leftEnd) return {};
  if (right.widths.empty() && leftEnd > end) return {};
  for (int w : right.widths) {
    out.push_back({x, w});
    x += w + right.gap;
  }
  return out;
}

}  // namespace

std::vector<TRowPlace> LayOutButtonRow(int start, int end, const std::vector<TRowButton>& left,
                                       const std::vector<TRowButton>& right, bool leftTight) {
  const TGroupLayout candidates[][2] = {
      {Group(left, leftTight ? 2 : 0, leftTight ? 0 : 2, false), Group(right, 0, 2, false)},
      {Group(left, 2, 0, false), Group(right, 2, 0, false)},
      {Group(left, 0, 0, true), Group(right, 0, 0, true)},
  };
  for (const auto& c : candidates) {
    std::vector<TRowPlace> places = Try(start, end, c[0], c[1]);
    if (!places.empty() || (left.empty() && right.empty())) return places;
  }
  // Not even the captions fit: every button gets an equal share of the row.
  const int n = static_cast<int>(left.size() + right.size());
  const int share = std::max(1, (end - start) / n);
  std::vector<TRowPlace> out;
  for (int i = 0; i < n; ++i) out.push_back({start + i * share, share});
  return out;
}

int NextButtonInRow(int from, int count, int step, const std::vector<bool>& usable) {
  for (int k = 1; k < count; ++k) {
    const int i = ((from + step * k) % count + count) % count;
    if (usable[static_cast<std::size_t>(i)]) return i;
  }
  return -1;
}

}  // namespace mero
