// Points and rectangles of the text screen; a rectangle's B corner is exclusive.
#pragma once

#include <algorithm>

namespace tui {

// Value types for cell arithmetic, where a Rect covers a.x up to but not including b.x, so Width
// is a plain difference and rectangles that share an edge do not overlap.
struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
  Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

struct Rect {
  Point a;
  Point b;
  Rect() = default;
  Rect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  Rect(Point pa, Point pb) : a(pa), b(pb) {}
  friend bool operator==(const Rect&, const Rect&) = default;

  int Width() const { return b.x - a.x; }
  int Height() const { return b.y - a.y; }
  bool Empty() const { return a.x >= b.x || a.y >= b.y; }
  bool Contains(Point p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
  void Move(int dx, int dy) { a.x += dx; b.x += dx; a.y += dy; b.y += dy; }
  // Negative amounts shrink: Grow(-1, -1) turns (0,0)-(10,5) into (1,1)-(9,4).
  void Grow(int dx, int dy) { a.x -= dx; b.x += dx; a.y -= dy; b.y += dy; }
  Rect Intersect(const Rect& r) const {
    Rect o(std::max(a.x, r.a.x), std::max(a.y, r.a.y), std::min(b.x, r.b.x), std::min(b.y, r.b.y));
    // Disjoint input gives crossed corners, as (0,0)-(5,5) with (7,2)-(9,4) gives (7,2)-(5,4);
    // collapsing to (7,2)-(7,2) keeps Width and Height from going negative.
    if (o.Empty()) return Rect(o.a, o.a);
    return o;
  }
  Rect Union(const Rect& r) const {
    return Rect(std::min(a.x, r.a.x), std::min(a.y, r.a.y), std::max(b.x, r.b.x), std::max(b.y, r.b.y));
  }
};

}  // namespace tui
