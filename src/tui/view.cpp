// The base view: geometry, grow modes, palette mapping, writing cells, state, events and dragging.
#include "tui/view.h"

#include <algorithm>

#include "tui/group.h"
#include "tui/screen_state.h"

namespace tui {
namespace {

// Views here do not paint themselves when they change. DrawView only raises a flag,
// TakePaintRequest hands that flag over, and the drawing that follows ends in WriteLine, which
// copies cells into the shared canvas, clipped by the chain of owners. Colours, coordinates, event
// requests and exposure are likewise resolved by walking owner_ upwards. The variables below are
// shared by all views: the canvas, the paint request, the stack of modal views and the queue of
// views waiting to be deleted.
int g_movingByKeys = 0;
ScreenBuffer* g_canvas = nullptr;
bool g_paint = false;
void (*g_painter)() = nullptr;
bool g_markers = false;
std::vector<View*> g_modal;
std::vector<View*> g_destroyed;

// Adding half the divisor rounds to nearest: 10 in an owner grown from 80 to 100 gives (1000 + 40)
// / 80 = 13, not 12. An owner that had no size offers no ratio, so the value stays.
int Scaled(int value, int ownerSize, int ownerOld) {
  if (ownerOld == 0) return value;
  return (value * ownerSize + ownerOld / 2) / ownerOld;
}

}  // namespace

ScreenBuffer* Canvas() { return g_canvas; }
void SetCanvas(ScreenBuffer* canvas) { g_canvas = canvas; }
void RequestPaint() { g_paint = true; }
void PaintNow() {
  if (g_painter) g_painter();
}
void SetPainter(void (*painter)()) { g_painter = painter; }
// Reading also resets the flag, so many DrawView calls between two polls cost one repaint.
bool TakePaintRequest() {
  bool was = g_paint;
  g_paint = false;
  return was;
}
std::vector<View*>& ModalStack() { return g_modal; }
void ForgetView(View* v) { std::erase(g_modal, v); }
void CollectDestroyed() {
  while (!g_destroyed.empty()) {
    View* v = g_destroyed.back();
    // Popped before the delete, because a destructor may queue more views and so change the
    // vector; the loop then picks those up too.
    g_destroyed.pop_back();
    delete v;
  }
}
bool ShowMarkers() { return g_markers; }
void SetShowMarkers(bool on) { g_markers = on; }

// During construction this virtual call reaches View's own ChangeBounds, not an override in a
// derived class.
View::View(const Rect& bounds) { ChangeBounds(bounds); }

// Leaves neither the owner's child list nor the modal stack with a pointer to freed memory.
View::~View() {
  if (owner_) owner_->Remove(this);
  ForgetView(this);
}

// Detaches at once but deletes later, in CollectDestroyed, so a view can destroy itself from its
// own event handler and still return through its members. Queue a view once only: each entry is
// deleted.
void View::Destroy(View* v) {
  if (!v) return;
  if (v->owner_) v->owner_->Remove(v);
  g_destroyed.push_back(v);
}

void View::ChangeBounds(const Rect& bounds) {
  origin = bounds.a;
  size = {bounds.Width(), bounds.Height()};
  DrawView();
}

void View::SizeLimits(Point& min, Point& max) {
  min = {0, 0};
  max = owner_ ? owner_->size : Point{0x7FFF, 0x7FFF};
}

void View::Locate(Rect r) {
  Point min, max;
  SizeLimits(min, max);
  // The upper-left corner stays and the far edge gives way. The inner max keeps the clamp range
  // valid when the owner is smaller than the minimum: with min 16 and max 10 the width becomes 16.
  r.b.x = r.a.x + std::clamp(r.Width(), min.x, std::max(min.x, max.x));
  r.b.y = r.a.y + std::clamp(r.Height(), min.y, std::max(min.y, max.y));
  if (r == GetBounds()) return;
  ChangeBounds(r);
}

void View::MoveTo(int x, int y) { Locate(Rect(x, y, x + size.x, y + size.y)); }
void View::GrowTo(int w, int h) { Locate(Rect(origin.x, origin.y, origin.x + w, origin.y + h)); }

// Expects the owner to have its new size already; the old one is recovered from delta. For an
// owner widened from 80 to 100, a right edge at 40 with gfGrowHiX moves to 60, or to 50 when
// gfGrowRel scales it instead.
void View::CalcBounds(Rect& bounds, Point delta) {
  bounds = GetBounds();
  if (!owner_) return;
  const Point s = owner_->size;
  const Point old = s - delta;
  auto grow = [&](int& v, int d, int ownerSize, int ownerOld) {
    if (growMode & gfGrowRel) v = Scaled(v, ownerSize, ownerOld);
    else v += d;
  };
  if (growMode & gfGrowLoX) grow(bounds.a.x, delta.x, s.x, old.x);
  if (growMode & gfGrowHiX) grow(bounds.b.x, delta.x, s.x, old.x);
  if (growMode & gfGrowLoY) grow(bounds.a.y, delta.y, s.y, old.y);
  if (growMode & gfGrowHiY) grow(bounds.b.y, delta.y, s.y, old.y);
  Point min, max;
  SizeLimits(min, max);
  bounds.b.x = bounds.a.x + std::clamp(bounds.Width(), min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.Height(), min.y, std::max(min.y, max.y));
}

Point View::MakeGlobal(Point p) const {
  for (const View* v = this; v; v = v->owner_) p = p + v->origin;
  return p;
}

Point View::MakeLocal(Point p) const {
  for (const View* v = this; v; v = v->owner_) p = p - v->origin;
  return p;
}

bool View::MouseInView(Point screen) const { return GetExtent().Contains(MakeLocal(screen)); }
bool View::ContainsMouse(const Event& e) const { return GetState(sfVisible) && MouseInView(e.mouse.where); }

void View::Draw() {
  DrawBuffer b;
  b.MoveChar(0, ' ', GetColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

void View::DrawView() { RequestPaint(); }

// Each of the h rows receives the same buffer line. Cells outside the clip are skipped rather than
// shifted, so a line that starts left of the visible area still shows its later columns in the
// right place.
void View::WriteLine(int x, int y, int w, int h, const DrawBuffer& b) {
  ScreenBuffer* canvas = g_canvas;
  if (!canvas || !Exposed()) return;
  // Clip to this view and every owner, in screen coordinates.
  Rect clip(MakeGlobal({0, 0}), MakeGlobal(size));
  for (const View* v = owner_; v; v = v->owner_) clip = clip.Intersect(Rect(v->MakeGlobal({0, 0}), v->MakeGlobal(v->size)));
  // This last cut keeps the row and column indexes below inside the canvas.
  clip = clip.Intersect(Rect(0, 0, canvas->size.x, canvas->size.y));
  const Point g = MakeGlobal({x, y});
  for (int row = 0; row < h; ++row) {
    const int sy = g.y + row;
    if (sy < clip.a.y || sy >= clip.b.y) continue;
    Cell* dst = canvas->Row(sy);
    for (int col = 0; col < w && col < kMaxViewWidth; ++col) {
      const int sx = g.x + col;
      if (sx < clip.a.x || sx >= clip.b.x) continue;
      dst[sx] = b.Data()[col];
    }
  }
}

void View::WriteChar(int x, int y, unsigned char ch, std::uint8_t colorIndex, int count) {
  DrawBuffer b;
  b.MoveChar(0, ch, GetColor(colorIndex), count);
  WriteLine(x, y, count, 1, b);
}

void View::WriteStr(int x, int y, std::string_view s, std::uint8_t colorIndex) {
  DrawBuffer b;
  int n = b.MoveStr(0, s, GetColor(colorIndex));
  WriteLine(x, y, n, 1, b);
}

// Each palette on the way up translates the index for the next owner, and a view without a palette
// passes it on unchanged. What comes out at the root is the attribute itself. Palettes count from
// 1, so 0 or an index past the end gives kErrorAttr.
std::uint8_t View::GetColor(std::uint8_t index) const {
  for (const View* v = this; v; v = v->owner_) {
    std::string_view p = v->GetPalette();
    if (p.empty()) continue;
    if (index == 0 || index > p.size()) return kErrorAttr;
    index = static_cast<std::uint8_t>(p[index - 1]);
    if (index == 0) return kErrorAttr;
  }
  return index;
}

void View::SetCursor(int x, int y) {
  cursor = {x, y};
  DrawView();
}

void View::SetState(std::uint16_t mask, bool enable) {
  const std::uint16_t before = state;
  if (enable) state |= mask; else state &= static_cast<std::uint16_t>(~mask);
  if (!owner_) return;
  if (mask & sfVisible) {
    // Calls SetState again for the exposed bit, so an override sees that change as well.
    if (owner_->GetState(sfExposed)) SetState(sfExposed, enable);
    if (!enable && owner_->Current() == this) owner_->ResetCurrent();
    DrawView();
  }
  // Selection turns into focus only inside an owner that has the focus itself.
  if ((mask & sfSelected) && owner_->GetState(sfFocused)) SetState(sfFocused, enable);
  // Comparing with the earlier state keeps a repeated call from broadcasting a focus change that
  // did not happen.
  if ((mask & sfFocused) && (before & sfFocused) != (state & sfFocused)) {
    Message(owner_, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
    DrawView();
  }
  if (mask & (sfCursorVis | sfCursorIns | sfShadow | sfDisabled | sfActive)) DrawView();
}

// Every view up to the root must be visible, but sfExposed is read from the root alone.
bool View::Exposed() const {
  for (const View* v = this; v; v = v->owner_) {
    if (!v->GetState(sfVisible)) return false;
    if (!v->owner_) return v->GetState(sfExposed);
  }
  return false;
}

// Works from the top down: the owners must gain focus before this view is selected. A modal
// sibling that is current refuses to give way. The final test is needed because Select does
// nothing for a view that is not selectable.
bool View::Focus() {
  if (!owner_) return true;
  if (GetState(sfSelected) && owner_->GetState(sfFocused)) return true;
  if (!owner_->Focus()) return false;
  if (owner_->Current() && owner_->Current() != this && owner_->Current()->GetState(sfModal)) return false;
  Select();
  return GetState(sfSelected);
}

void View::Select() {
  if (!(options & ofSelectable) || !owner_) return;
  if (options & ofTopSelect) MakeFirst();
  owner_->SetCurrent(this, SelectMode::Normal);
}

void View::MakeFirst() { PutInFrontOf(nullptr); }

// Children are stored back to front, so the end of the list is the front. With A, B, C, putting A
// in front of B gives B, A, C. A null target, or one that is not a sibling, means the very front.
void View::PutInFrontOf(View* target) {
  if (!owner_ || target == this) return;
  auto& kids = owner_->children_;
  auto it = std::find(kids.begin(), kids.end(), this);
  if (it == kids.end()) return;
  kids.erase(it);
  // Searched only after the erase, which invalidates iterators into the list.
  auto pos = target ? std::find(kids.begin(), kids.end(), target) : kids.end();
  if (pos != kids.end()) ++pos;
  kids.insert(pos, this);
  DrawView();
}

std::uint16_t View::GetHelpCtx() const {
  if (GetState(sfDragging)) return hcDragging;
  return helpCtx;
}

void View::HandleEvent(Event& e) {
  if (e.what != evMouseDown) return;
  if (GetState(sfSelected) || GetState(sfDisabled) || !(options & ofSelectable)) return;
  Focus();
  // Without ofFirstClick the click that selects a view is used up by that; with it, a derived
  // handler can still act on the same click.
  if (!(options & ofFirstClick)) ClearEvent(e);
}

void View::GetEvent(Event& e) {
  if (owner_) owner_->GetEvent(e);
  else e.what = evNothing;
}

void View::PutEvent(const Event& e) {
  if (owner_) owner_->PutEvent(e);
}

void View::PutBack(const Event& e) {
  if (owner_) owner_->PutBack(e);
}

bool View::EventAvail() { return owner_ ? owner_->EventAvail() : false; }

bool View::MouseEvent(Event& e, std::uint16_t mask) {
  for (;;) {
    GetEvent(e);
    // A release ends the wait, and yields true only if the caller's mask asked for it.
    if (e.what & (mask | evMouseUp)) return (e.what & mask) != 0;
    if (e.what == evNothing) continue;
    // The wheel and motions not asked for do not end the wait; a new press, a key or a command does.
    if (e.what == evMouseWheel || (e.what & (evMouseMove | evMouseAuto))) continue;
    PutBack(e);
    return false;
  }
}

void View::EndModal(Command c) {
  // The check against this stops the top view from calling itself endlessly.
  if (View* top = TopView(); top && top != this) top->EndModal(c);
}

View* View::TopView() { return g_modal.empty() ? nullptr : g_modal.back(); }

// A mouse press in e starts a mouse drag that lasts until MouseEvent returns false; any other
// event starts a key loop that ends with Enter or Esc.
void View::DragView(Event& e, std::uint8_t mode, Rect limits, Point minSize, Point maxSize) {
  SetState(sfDragging, true);
  const Rect saved = GetBounds();
  auto place = [&](Point o, Point s) {
    s.x = std::clamp(s.x, minSize.x, std::max(minSize.x, maxSize.x));
    s.y = std::clamp(s.y, minSize.y, std::max(minSize.y, maxSize.y));
    // At least one column stays within the limits: a view 20 wide in 0 to 80 may start anywhere
    // from -19 to 79. The dmLimit flags below tighten this per side.
    o.x = std::min(std::max(o.x, limits.a.x - s.x + 1), limits.b.x - 1);
    o.y = std::min(std::max(o.y, limits.a.y - s.y + 1), limits.b.y - 1);
    if (mode & dmLimitLoX) o.x = std::max(o.x, limits.a.x);
    if (mode & dmLimitLoY) o.y = std::max(o.y, limits.a.y);
    if (mode & dmLimitHiX) o.x = std::min(o.x, limits.b.x - s.x);
    if (mode & dmLimitHiY) o.y = std::min(o.y, limits.b.y - s.y);
    Locate(Rect(o, o + s));
  };
  if (e.what == evMouseDown) {
    const Point local = owner_ ? owner_->MakeLocal(e.mouse.where) : e.mouse.where;
    // Keeps the pointer at the same distance from the origin, or from the lower right corner when
    // resizing. With origin 10, width 20 and a press at 29 the distance is 1, so dragging to 35
    // gives width 35 + 1 - 10 = 26.
    const Point grab = (mode & dmDragMove) ? local - origin : (origin + size) - local;
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
      const Point m = owner_ ? owner_->MakeLocal(e.mouse.where) : e.mouse.where;
      if (mode & dmDragMove) place(m - grab, size);
      else place(origin, m + grab - origin);
    }
  } else {
    // The destructor lowers the count on both return paths out of the key loop.
    struct KeyMove {
      KeyMove() { ++g_movingByKeys; }
      ~KeyMove() { --g_movingByKeys; }
    } moving;
    for (;;) {
      GetEvent(e);
      if (e.what != evKeyDown) continue;
      Point o = origin, s = size;
      // When both moving and growing are allowed, Shift selects growing; when only growing is
      // allowed, plain arrows do it.
      const bool grow = (mode & dmDragGrow) && ((mode & dmDragMove) == 0 || (e.key.shift & kbShift));
      int dx = 0, dy = 0;
      switch (e.key.code) {
        case kbLeft: dx = -1; break;
        case kbRight: dx = 1; break;
        case kbUp: dy = -1; break;
        case kbDown: dy = 1; break;
        case kbHome: if (!grow) o.x = limits.a.x; break;
        case kbEnd: if (!grow) o.x = limits.b.x - s.x; break;
        case kbPgUp: if (!grow) o.y = limits.a.y; break;
        case kbPgDn: if (!grow) o.y = limits.b.y - s.y; break;
        case kbEnter: SetState(sfDragging, false); return;
        case kbEsc: Locate(saved); SetState(sfDragging, false); return;
        default: break;
      }
      if (grow) s = s + Point{dx, dy};
      else o = o + Point{dx, dy};
      place(o, s);
    }
  }
  SetState(sfDragging, false);
}

bool MovingByKeys() { return g_movingByKeys > 0; }

// A receiver answers by clearing the event with itself as the sender, which leaves its pointer in
// infoPtr. An event that is not cleared counts as unanswered.
View* Message(View* receiver, std::uint16_t what, std::uint16_t command, void* info) {
  if (!receiver) return nullptr;
  Event e = Event::Cmd(command, info, what);
  receiver->HandleEvent(e);
  if (e.what == evNothing) return static_cast<View*>(e.message.infoPtr);
  return nullptr;
}

}  // namespace tui
