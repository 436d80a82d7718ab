// A view holding other views: z-order, focus, the three event phases, broadcasts and modal loops.
#pragma once

#include <functional>
#include <vector>

#include "tui/terminal.h"
#include "tui/view.h"

namespace tui {

// The cells of the whole screen as the views last painted them.
struct ScreenBuffer {
  Point size;
  std::vector<Cell> cells;
  void Resize(Point s) {
    size = s;
    cells.assign(static_cast<std::size_t>(s.x) * static_cast<std::size_t>(s.y), Cell{});
  }
  Cell* Row(int y) { return cells.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x); }
};

enum class Phase { Focused, PreProcess, PostProcess };
enum class SelectMode { Normal, Enter, Leave };

class Group : public View {
 public:
  explicit Group(const Rect& bounds);
  ~Group() override;

  // Children: the group owns them. Insert puts a view in front of all others.
  void Insert(View* p);
  void InsertBefore(View* p, View* target);  // behind target in z-order
  void Remove(View* p);  // gives ownership back to the caller
  const std::vector<View*>& Children() const { return children_; }  // back to front
  View* First() const { return children_.empty() ? nullptr : children_.back(); }  // frontmost
  View* Current() const { return current_; }
  Phase CurrentPhase() const { return phase_; }
  void ForEach(const std::function<void(View*)>& f);
  View* FirstThat(const std::function<bool(View*)>& f);  // front to back

  void SetCurrent(View* p, SelectMode mode);
  void SelectNext(bool backwards);
  bool FocusNext(bool backwards);
  void ResetCurrent();  // select the frontmost selectable child

  // Drawing.
  void Draw() override;
  void Redraw() { DrawView(); }
  // Freeze drawing of this group: while locked, the screen keeps what it showed.
  void Lock();
  void Unlock();
  bool Locked() const { return lockCount_ > 0; }
  // Paint the subtree into the canvas, clipped to clip (screen coordinates).
  void PaintChildren(ScreenBuffer& canvas, Rect clip);

  void ChangeBounds(const Rect& bounds) override;
  void SetState(std::uint16_t mask, bool enable) override;
  void HandleEvent(Event& e) override;
  std::uint16_t GetHelpCtx() const override;
  Command Execute() override;
  Command ExecView(View* p);
  void EndModal(Command c) override;
  virtual void EventError(Event& e);
  bool Valid(Command c) override;
  void Awaken() override;
  std::size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // The shadow drawn right of and below views with sfShadow.
  static Point shadowSize;
  static std::uint8_t shadowAttr;

 protected:
  friend class View;
  void PaintView(View* v, ScreenBuffer& canvas, Rect clip);
  void DeleteChildren();  // free every child, front first
  std::vector<View*> children_;
  View* current_ = nullptr;
  Phase phase_ = Phase::Focused;
  Command endState_ = 0;
  int lockCount_ = 0;
  std::vector<Cell> frozen_;  // the group's cells when it was locked
  Rect frozenRect_;
};

}  // namespace tui
