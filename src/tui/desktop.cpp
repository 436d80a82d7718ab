// The desktop's background, window cycling, tiling and cascading.
#include "tui/desktop.h"

#include <vector>

#include "tui/window.h"

namespace tui {

// Keeps a patterned background behind the windows and moves, cycles and arranges those windows.
// children_ runs from back to front, and cycling, Tile and Cascade depend on that order. On a
// resize the group first applies its grow modes, then KeepInside fits each window to the new area.
// Sizes cut on the way are stored in the windows, so a later growth can give them back.
unsigned char Desktop::defaultPattern = 0xB0;

Background::Background(const Rect& bounds, unsigned char p) : View(bounds), pattern(p) {
  growMode = gfGrowHiX | gfGrowHiY;
}

void Background::Draw() {
  DrawBuffer b;
  b.MoveChar(0, pattern, GetColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background_ = new Background(GetExtent(), defaultPattern);
  Insert(background_);
}

// The size is cut before the position is shifted, so the moves can bring both edges inside. In an
// 80 by 25 area, (70,5)-(90,15) moves left by 10 to (60,5)-(80,15).
Rect KeepInside(Rect r, Point area) {
  if (r.Width() > area.x) r.b.x = r.a.x + area.x;
  if (r.Height() > area.y) r.b.y = r.a.y + area.y;
  if (r.b.x > area.x) r.Move(area.x - r.b.x, 0);
  if (r.b.y > area.y) r.Move(0, area.y - r.b.y);
  if (r.a.x < 0) r.Move(-r.a.x, 0);
  if (r.a.y < 0) r.Move(0, -r.a.y);
  return r;
}

void Desktop::ChangeBounds(const Rect& bounds) {
  // Taken before the group resizes its children; afterwards nothing would show which windows had
  // filled the old area.
  const Rect oldExtent = GetExtent();
  std::vector<std::pair<View*, Rect>> before;
  for (View* v : children_)
    if (v != background_) before.emplace_back(v, v->GetBounds());
  Group::ChangeBounds(bounds);
  if (oldExtent == GetExtent()) return;
  for (const auto& [v, was] : before) {
    Rect wanted = v->GetBounds();
    auto* w = dynamic_cast<Window*>(v);
    // A window cut by an earlier shrink and not resized since takes its own size again.
    if (w != nullptr && w->uncutSize.x > 0 && w->size == w->cutSize) wanted.b = wanted.a + w->uncutSize;
    const Rect now = was == oldExtent ? GetExtent() : KeepInside(wanted, size);
    if (w != nullptr && was != oldExtent) {
      const Point got = now.b - now.a;
      const Point want = wanted.b - wanted.a;
      const bool cut = got.x < want.x || got.y < want.y;
      w->uncutSize = cut ? want : Point{};
      w->cutSize = cut ? got : Point{};
    }
    if (now != v->GetBounds()) v->Locate(now);
  }
}

void Desktop::HandleEvent(Event& e) {
  Group::HandleEvent(e);
  if (e.what != evCommand) return;
  if (e.message.command == cmNext) {
    FocusNext(false);
    ClearEvent(e);
  } else if (e.message.command == cmPrev) {
    if (View* front = current_) {
      // The front window goes to the back, just above the background, and the frontmost tileable
      // one is selected.
      front->PutInFrontOf(background_);
      SelectNext(true);
      if (auto kids = Tileable(); !kids.empty()) kids.back()->Select();
    }
    ClearEvent(e);
  }
}

std::vector<View*> Desktop::Tileable() const {
  std::vector<View*> out;
  for (View* v : children_)
    if ((v->options & ofTileable) && v->GetState(sfVisible)) out.push_back(v);
  return out;
}

void Desktop::Tile(const Rect& r) {
  auto wins = Tileable();
  const int n = static_cast<int>(wins.size());
  if (n == 0) return;
  // As many columns as the square root of n, rounded up.
  int cols = 1;
  while (cols * cols < n) ++cols;
  // Rounded up too: 5 windows give 3 columns and 2 rows, filled 2, 2 and 1.
  int rows = (n + cols - 1) / cols;
  // Front windows get the first cells; the last column takes what is left over.
  for (int i = 0; i < n; ++i) {
    View* v = wins[static_cast<std::size_t>(n - 1 - i)];
    const int col = i / rows;
    const int colRows = (col == cols - 1) ? n - col * rows : rows;
    const int row = i % rows;
    // Multiplying before dividing makes neighbours share an edge: a width of 80 in 3 columns
    // splits at 26 and 53, with no gap.
    const int x0 = r.a.x + r.Width() * col / cols, x1 = r.a.x + r.Width() * (col + 1) / cols;
    const int y0 = r.a.y + r.Height() * row / colRows, y1 = r.a.y + r.Height() * (row + 1) / colRows;
    v->Locate(Rect(x0, y0, x1, y1));
  }
}

void Desktop::Cascade(const Rect& r) {
  auto wins = Tileable();
  const int n = static_cast<int>(wins.size());
  for (int i = 0; i < n; ++i) {
    // The rearmost window fills r and each one nearer the front starts one cell further in, so the
    // edges behind it stay visible.
    Rect b(r.a.x + i, r.a.y + i, r.b.x, r.b.y);
    wins[static_cast<std::size_t>(i)]->Locate(b);
  }
}

}  // namespace tui
