// The base of every visible object: bounds in its owner's coordinates, state, options, drawing, events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tui/commands.h"
#include "tui/draw_buffer.h"
#include "tui/event.h"
#include "tui/geometry.h"

namespace tui {

class Group;

enum StateFlag : std::uint16_t {
  sfVisible = 0x001, sfCursorVis = 0x002, sfCursorIns = 0x004, sfShadow = 0x008,
  sfActive = 0x010, sfSelected = 0x020, sfFocused = 0x040, sfDragging = 0x080,
  sfDisabled = 0x100, sfModal = 0x200, sfDefault = 0x400, sfExposed = 0x800,
};

enum OptionFlag : std::uint16_t {
  ofSelectable = 0x001, ofTopSelect = 0x002, ofFirstClick = 0x004, ofFramed = 0x008,
  ofPreProcess = 0x010, ofPostProcess = 0x020, ofBuffered = 0x040, ofTileable = 0x080,
  ofCenterX = 0x100, ofCenterY = 0x200, ofCentered = 0x300, ofValidate = 0x400,
};

enum GrowFlag : std::uint8_t {
  gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08,
  gfGrowAll = 0x0F, gfGrowRel = 0x10,
};

enum DragFlag : std::uint8_t {
  dmDragMove = 0x01, dmDragGrow = 0x02,
  dmLimitLoX = 0x10, dmLimitLoY = 0x20, dmLimitHiX = 0x40, dmLimitHiY = 0x80, dmLimitAll = 0xF0,
};

enum : std::uint16_t { hcNoContext = 0, hcDragging = 1 };

// Attribute shown for a palette index that maps nowhere.
constexpr std::uint8_t kErrorAttr = 0xCF;

class View {
 public:
  explicit View(const Rect& bounds);
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Geometry. Bounds are in the owner's coordinates; the extent is (0,0)-size.
  Rect GetBounds() const { return Rect(origin, origin + size); }
  Rect GetExtent() const { return Rect(0, 0, size.x, size.y); }
  void Locate(Rect bounds);  // clamp to size limits, then ChangeBounds and redraw
  void MoveTo(int x, int y);
  void GrowTo(int w, int h);
  virtual void ChangeBounds(const Rect& bounds);
  virtual void SizeLimits(Point& min, Point& max);
  // New bounds for an owner whose size changed by delta (grow mode).
  virtual void CalcBounds(Rect& bounds, Point delta);
  Point MakeGlobal(Point p) const;
  Point MakeLocal(Point p) const;
  bool MouseInView(Point screen) const;
  bool ContainsMouse(const Event& e) const;

  // Drawing. Draw fills the whole view; DrawView asks for a repaint.
  virtual void Draw();
  void DrawView();
  void WriteLine(int x, int y, int w, int h, const DrawBuffer& b);
  void WriteBuf(int x, int y, int w, int h, const DrawBuffer& b) { WriteLine(x, y, w, h, b); }
  void WriteChar(int x, int y, unsigned char ch, std::uint8_t colorIndex, int count);
  void WriteStr(int x, int y, std::string_view s, std::uint8_t colorIndex);
  // Palette: each byte maps one of this view's colour indices to an index of its owner's palette.
  virtual std::string_view GetPalette() const { return {}; }
  std::uint8_t GetColor(std::uint8_t index) const;
  std::uint16_t GetColor(std::uint8_t lo, std::uint8_t hi) const { return static_cast<std::uint16_t>(GetColor(lo) | (GetColor(hi) << 8)); }

  // Cursor, in view coordinates.
  void SetCursor(int x, int y);
  void ShowCursor() { SetState(sfCursorVis, true); }
  void HideCursor() { SetState(sfCursorVis, false); }
  void BlockCursor() { SetState(sfCursorIns, true); }
  void NormalCursor() { SetState(sfCursorIns, false); }

  // State and focus.
  bool GetState(std::uint16_t mask) const { return (state & mask) == mask; }
  virtual void SetState(std::uint16_t mask, bool enable);
  void Show() { if (!GetState(sfVisible)) SetState(sfVisible, true); }
  void Hide() { if (GetState(sfVisible)) SetState(sfVisible, false); }
  bool Exposed() const;
  bool Focus();
  void Select();
  void MakeFirst();  // bring to the front of the owner
  void PutInFrontOf(View* target);
  virtual std::uint16_t GetHelpCtx() const;

  // Events.
  virtual void HandleEvent(Event& e);
  void ClearEvent(Event& e) { e.Clear(this); }
  virtual void GetEvent(Event& e);
  virtual void PutEvent(const Event& e);
  // Give an event back: it is the next one GetEvent returns.
  virtual void PutBack(const Event& e);
  virtual bool EventAvail();
  // Wait for the next mouse event of the given kinds (used while a button is held); false when the
  // button was released or another event arrived, which is given back (PutBack) so it is not lost.
  bool MouseEvent(Event& e, std::uint16_t mask);

  // Modal use.
  virtual Command Execute() { return cmCancel; }
  virtual void EndModal(Command c);
  virtual bool Valid(Command) { return true; }
  virtual void Awaken() {}

  // Data records for dialogs: DataSize bytes, in insertion order across a group.
  virtual std::size_t DataSize() { return 0; }
  virtual void GetData(void*) {}
  virtual void SetData(const void*) {}

  // Move or resize interactively with mouse or keyboard.
  void DragView(Event& e, std::uint8_t mode, Rect limits, Point minSize, Point maxSize);

  Group* Owner() const { return owner_; }
  View* TopView();  // the innermost view running modally
  // Remove from the owner and free once the current event is finished.
  static void Destroy(View* v);

  // Public fields in the framework's style.
  Point origin;
  Point size;
  Point cursor;
  std::uint16_t state = sfVisible;
  std::uint16_t options = 0;
  std::uint16_t eventMask = evMouseDown | evKeyDown | evCommand;
  std::uint8_t growMode = 0;
  std::uint8_t dragMode = dmLimitLoY;
  std::uint16_t helpCtx = hcNoContext;

 protected:
  friend class Group;
  Group* owner_ = nullptr;
};

// Sends an event straight to receiver; returns the view that answered (cleared the event), or nullptr.
View* Message(View* receiver, std::uint16_t what, std::uint16_t command, void* info = nullptr);

// True while a view is moved or resized with the keys (DragView without the mouse): every key
// then belongs to the move, and the status line does not make commands of them.
bool MovingByKeys();

// Whether buttons and clusters show arrow markers beside the focused control.
bool ShowMarkers();
void SetShowMarkers(bool on);

}  // namespace tui
