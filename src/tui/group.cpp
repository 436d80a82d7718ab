// Groups: children in z-order, focus, event phases, painting with clipping and shadows, modal loops.
#include "tui/group.h"

#include <algorithm>
#include <cstring>

#include "tui/screen_state.h"

namespace tui {

// Runs a tree of views, with each group painting its children and passing events and state changes
// down to them. children_ is kept back to front, so painting walks it forwards while mouse hits
// and the default choice of current_ walk it backwards. Execute reads events until EndModal sets
// endState_, and ExecView wraps that loop with temporary insertion, focus and a suspended freeze.
// Locking replaces live painting by a saved copy of the cells until the last Unlock.
Point Group::shadowSize{2, 1};
std::uint8_t Group::shadowAttr = 0x08;

Group::Group(const Rect& bounds) : View(bounds) {
  options |= ofSelectable | ofBuffered;
  eventMask = 0xFFFF;
}

Group::~Group() { DeleteChildren(); }

void Group::DeleteChildren() {
  std::vector<View*> kids;
  // The list is emptied first, so a child's destructor that looks at this group finds neither
  // itself nor its siblings.
  kids.swap(children_);
  current_ = nullptr;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    (*it)->owner_ = nullptr;
    delete *it;
  }
}

void Group::Insert(View* p) { InsertBefore(p, nullptr); }

void Group::InsertBefore(View* p, View* target) {
  if (!p || p->owner_) return;
  if (p->options & ofCenterX) p->origin.x = (size.x - p->size.x) / 2;
  if (p->options & ofCenterY) p->origin.y = (size.y - p->size.y) / 2;
  // Later elements lie in front, so inserting at target's place puts p just behind it; a null or
  // unknown target yields end(), the front.
  auto pos = target ? std::find(children_.begin(), children_.end(), target) : children_.end();
  children_.insert(pos, p);
  p->owner_ = this;
  const bool visible = p->GetState(sfVisible);
  if (visible && GetState(sfExposed)) p->SetState(sfExposed, true);
  if (GetState(sfActive)) p->SetState(sfActive, true);
  const bool selectable = (p->options & ofSelectable) && visible && !p->GetState(sfDisabled);
  if (selectable && (!current_ || (p->options & ofTopSelect))) SetCurrent(p, SelectMode::Normal);
  DrawView();
}

void Group::Remove(View* p) {
  auto it = std::find(children_.begin(), children_.end(), p);
  if (it == children_.end()) return;
  if (current_ == p) {
    p->SetState(sfSelected, false);
    current_ = nullptr;
  }
  children_.erase(std::find(children_.begin(), children_.end(), p));
  p->owner_ = nullptr;
  if (p->GetState(sfExposed)) p->SetState(sfExposed, false);
  if (!current_) ResetCurrent();
  DrawView();
}

void Group::ForEach(const std::function<void(View*)>& f) {
  // Works on a copy, since f may insert or remove children; the lookup before each call skips
  // those already removed, and newly inserted ones are not visited.
  std::vector<View*> kids = children_;
  for (View* v : kids)
    if (std::find(children_.begin(), children_.end(), v) != children_.end()) f(v);
}

View* Group::FirstThat(const std::function<bool(View*)>& f) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if (f(*it)) return *it;
  return nullptr;
}

void Group::SetCurrent(View* p, SelectMode mode) {
  if (current_ == p) return;
  View* old = current_;
  // Enter leaves the old child's sfSelected set, and Leave does not set it on the new one; Normal
  // does both halves.
  if (old && mode != SelectMode::Enter) old->SetState(sfSelected, false);
  current_ = p;
  if (p && mode != SelectMode::Leave) p->SetState(sfSelected, true);
  DrawView();
}

namespace {
bool CanSelect(const View* v) {
  return (v->options & ofSelectable) && v->GetState(sfVisible) && !v->GetState(sfDisabled);
}
}  // namespace

void Group::SelectNext(bool backwards) {
  if (children_.empty()) return;
  const int n = static_cast<int>(children_.size());
  int start = 0;
  if (current_) start = static_cast<int>(std::find(children_.begin(), children_.end(), current_) - children_.begin());
  else start = backwards ? 0 : n - 1;
  for (int step = 1; step <= n; ++step) {
    // Adding n * 2 keeps the dividend positive: with n = 3 and start 0, one step back gives (0 - 1
    // + 6) % 3 = 2. Step n comes round to the start itself.
    int i = backwards ? (start - step + n * 2) % n : (start + step) % n;
    View* v = children_[static_cast<std::size_t>(i)];
    if (!CanSelect(v)) continue;
    if (v != current_) v->Select();
    return;
  }
}

bool Group::FocusNext(bool backwards) {
  SelectNext(backwards);
  return true;
}

void Group::ResetCurrent() {
  // The frontmost selectable view takes over (the window behind a closed one).
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (!CanSelect(*it)) continue;
    SetCurrent(*it, SelectMode::Normal);
    return;
  }
  SetCurrent(nullptr, SelectMode::Normal);
}

void Group::Draw() {
  ScreenBuffer* canvas = Canvas();
  if (!canvas || !Exposed()) return;
  Rect clip(MakeGlobal({0, 0}), MakeGlobal(size));
  for (const View* v = owner_; v; v = v->owner_) clip = clip.Intersect(Rect(v->MakeGlobal({0, 0}), v->MakeGlobal(v->size)));
  PaintChildren(*canvas, clip.Intersect(Rect(0, 0, canvas->size.x, canvas->size.y)));
}

void Group::PaintChildren(ScreenBuffer& canvas, Rect clip) {
  const Rect mine = Rect(MakeGlobal({0, 0}), MakeGlobal(size)).Intersect(Rect(0, 0, canvas.size.x, canvas.size.y));
  // The saved cells serve as long as the group covers the same screen rectangle; after a move or
  // resize the children are painted below and saved anew.
  if (Locked() && !frozen_.empty() && frozenRect_ == mine) {
    // Show the cells the group had when it was locked.
    const Rect r = frozenRect_.Intersect(clip);
    for (int y = r.a.y; y < r.b.y; ++y)
      for (int x = r.a.x; x < r.b.x; ++x)
        canvas.Row(y)[x] = frozen_[static_cast<std::size_t>((y - frozenRect_.a.y) * frozenRect_.Width() + (x - frozenRect_.a.x))];
    return;
  }
  for (std::size_t i = 0; i < children_.size(); ++i) PaintView(children_[i], canvas, clip);
  if (!Locked()) return;
  // Locked without a picture of the right size (moved, resized, or a modal view just ran): keep
  // this one.
  frozenRect_ = mine;
  frozen_.clear();
  for (int y = mine.a.y; y < mine.b.y; ++y)
    for (int x = mine.a.x; x < mine.b.x; ++x) frozen_.push_back(canvas.Row(y)[x]);
}

void Group::PaintView(View* v, ScreenBuffer& canvas, Rect clip) {
  if (!v->GetState(sfVisible)) return;
  const Point g = v->MakeGlobal({0, 0});
  const Rect r = Rect(g, g + v->size).Intersect(clip);
  if (r.Empty()) return;
  v->Draw();
  if (!v->GetState(sfShadow)) return;
  auto darken = [&](Rect s) {
    s = s.Intersect(clip);
    for (int y = s.a.y; y < s.b.y; ++y)
      for (int x = s.a.x; x < s.b.x; ++x) canvas.Row(y)[x].attr = shadowAttr;
  };
  const Point e = g + v->size;
  // The corner belongs to the right strip. For a view at (10,5) of size 20x8 and shadowSize {2,1},
  // the strips are (30,6)-(32,14) and (12,13)-(30,14).
  darken(Rect(e.x, g.y + shadowSize.y, e.x + shadowSize.x, e.y + shadowSize.y));
  darken(Rect(g.x + shadowSize.x, e.y, e.x, e.y + shadowSize.y));
}

void Group::Lock() {
  // Locks nest: the first one takes the picture, inner ones just count.
  if (lockCount_++ > 0) return;
  ScreenBuffer* canvas = Canvas();
  frozen_.clear();
  if (!canvas) return;
  frozenRect_ = Rect(MakeGlobal({0, 0}), MakeGlobal(size)).Intersect(Rect(0, 0, canvas->size.x, canvas->size.y));
  for (int y = frozenRect_.a.y; y < frozenRect_.b.y; ++y)
    for (int x = frozenRect_.a.x; x < frozenRect_.b.x; ++x) frozen_.push_back(canvas->Row(y)[x]);
}

void Group::Unlock() {
  if (lockCount_ == 0) return;
  if (--lockCount_ > 0) return;
  frozen_.clear();
  DrawView();
}

void Group::ChangeBounds(const Rect& bounds) {
  const Point delta{bounds.Width() - size.x, bounds.Height() - size.y};
  origin = bounds.a;
  size = {bounds.Width(), bounds.Height()};
  // Children's origins are relative to the group, so a pure move leaves them alone; a resize hands
  // each the change, such as (10,2) for 40x10 to 50x12.
  if (delta.x != 0 || delta.y != 0) {
    ForEach([&](View* v) {
      Rect r;
      v->CalcBounds(r, delta);
      v->ChangeBounds(r);
    });
  }
  DrawView();
}

void Group::SetState(std::uint16_t mask, bool enable) {
  View::SetState(mask, enable);
  if (mask & (sfActive | sfDragging)) ForEach([&](View* v) { v->SetState(mask & (sfActive | sfDragging), enable); });
  // Focus follows one path down the tree, through current_, whereas active and dragging go to
  // every child.
  if ((mask & sfFocused) && current_) current_->SetState(sfFocused, enable);
  if (mask & sfExposed) ForEach([&](View* v) { if (v->GetState(sfVisible)) v->SetState(sfExposed, enable); });
}

void Group::HandleEvent(Event& e) {
  View::HandleEvent(e);
  auto deliver = [&](View* v) {
    if (!v || e.what == evNothing) return;
    // Disabled children are kept from input and commands but still get broadcasts, so they can
    // follow changes elsewhere.
    if (v->GetState(sfDisabled) && (e.what & (evMouse | evKeyboard | evCommand))) return;
    if (!(v->eventMask & e.what)) return;
    v->HandleEvent(e);
  };
  auto alive = [&](View* v) { return std::find(children_.begin(), children_.end(), v) != children_.end(); };
  if (e.what & (evKeyboard | evCommand)) {
    // A handler may remove or delete siblings, so a copy is walked and alive compares the pointer
    // before it is dereferenced.
    std::vector<View*> kids = children_;
    phase_ = Phase::PreProcess;
    for (View* v : kids)
      if (alive(v) && (v->options & ofPreProcess)) deliver(v);
    phase_ = Phase::Focused;
    deliver(current_);
    phase_ = Phase::PostProcess;
    for (View* v : kids)
      if (alive(v) && (v->options & ofPostProcess)) deliver(v);
    phase_ = Phase::Focused;
    return;
  }
  if (e.what & evMouse) {
    // The frontmost child under the mouse alone is tried; if it is disabled or masks the event
    // out, nothing behind it gets a turn.
    View* hit = FirstThat([&](View* v) { return v->ContainsMouse(e); });
    deliver(hit);
    return;
  }
  if (e.what & evBroadcast) {
    std::vector<View*> kids = children_;
    for (View* v : kids)
      if (alive(v)) deliver(v);
  }
}

std::uint16_t Group::GetHelpCtx() const {
  const std::uint16_t h = current_ ? current_->GetHelpCtx() : std::uint16_t{hcNoContext};
  return h != hcNoContext ? h : View::GetHelpCtx();
}

Command Group::Execute() {
  do {
    // Reset on each round: when Valid refuses the ending command, the loop must go on reading
    // events instead of ending on the old value.
    endState_ = 0;
    do {
      Event e;
      GetEvent(e);
      HandleEvent(e);
      if (e.what != evNothing) EventError(e);
    } while (endState_ == 0);
  } while (!Valid(endState_));
  return endState_;
}

Command Group::ExecView(View* p) {
  if (!p) return cmCancel;
  if (p->Owner() && p->Owner() != this) return p->Owner()->ExecView(p);
  View* savedCurrent = current_;
  const bool inserted = !p->Owner();
  p->SetState(sfModal, true);
  if (inserted) Insert(p);
  SetCurrent(p, SelectMode::Normal);
  ModalStack().push_back(p);
  // A view waiting for input must be seen: a freeze of this group is suspended while it runs.
  const int savedLock = lockCount_;
  if (savedLock > 0) {
    lockCount_ = 0;
    frozen_.clear();
    DrawView();
  }
  // Cleanup sits in a destructor so that it runs after Execute has produced its result, and also
  // when an exception unwinds through here.
  struct Restore {
    Group* self;
    View* p;
    View* savedCurrent;
    bool inserted;
    int savedLock;
    ~Restore() {

      ForgetView(p);
      p->SetState(sfModal, false);
      if (inserted && p->Owner() == self) self->Remove(p);
      auto& kids = self->children_;
      if (savedCurrent && std::find(kids.begin(), kids.end(), savedCurrent) != kids.end())
        self->SetCurrent(savedCurrent, SelectMode::Normal);
      else if (!self->current_ || self->current_ == p)
        self->ResetCurrent();
      if (savedLock > 0) {
        // Freeze again on the picture without p.
        self->lockCount_ = savedLock;
        // With the lock count back and no saved cells, the next PaintChildren paints the children
        // and saves the result; p is already gone if it was inserted here.
        self->frozen_.clear();
        PaintNow();
      }
    }
  } restore{this, p, savedCurrent, inserted, savedLock};
  return p->Execute();
}

void Group::EndModal(Command c) {
  // The modal group ends its own loop: Execute tests endState_ after the current event, so a c of
  // 0 would not end it.
  if (GetState(sfModal)) endState_ = c;
  else View::EndModal(c);
}

void Group::EventError(Event& e) {
  if (owner_) owner_->EventError(e);
}

bool Group::Valid(Command c) {
  for (View* v : children_)
    if (!v->Valid(c)) return false;
  return true;
}

void Group::Awaken() { ForEach([](View* v) { v->Awaken(); }); }

std::size_t Group::DataSize() {
  std::size_t n = 0;
  for (View* v : children_) n += v->DataSize();
  return n;
}

// Records lie end to end in children_ order: sizes 4, 0 and 2 give offsets 0, 4 and 4. rec must
// have room for DataSize() bytes, and SetData expects the same order.
void Group::GetData(void* rec) {
  auto* p = static_cast<unsigned char*>(rec);
  for (View* v : children_) {
    v->GetData(p);
    p += v->DataSize();
  }
}

void Group::SetData(const void* rec) {
  auto* p = static_cast<const unsigned char*>(rec);
  for (View* v : children_) {
    v->SetData(p);
    p += v->DataSize();
  }
}

}  // namespace tui
