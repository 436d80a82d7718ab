// Windows: a frame, a title, an optional number; move, resize, zoom, close, Tab between controls.
#pragma once

#include <string>

#include "tui/group.h"

namespace tui {

class Frame;
class ScrollBar;

enum WindowFlag : std::uint8_t { wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08 };
enum class WindowPalette { Blue, Cyan, Gray };
constexpr int wnNoNumber = 0;

class Window : public Group {
 public:
  Window(const Rect& bounds, std::string title, int number);

  virtual void Close();
  virtual void Zoom();
  virtual const std::string& GetTitle(int maxSize) const;
  void SetTitle(std::string title);
  const std::string& Title() const { return title_; }
  int Number() const { return number_; }
  Frame* GetFrame() const { return frame_; }
  // A scroll bar on the right or bottom edge of the frame, inserted into the window.
  ScrollBar* StandardScrollBar(bool vertical);

  void HandleEvent(Event& e) override;
  void SetState(std::uint16_t mask, bool enable) override;
  void SizeLimits(Point& min, Point& max) override;
  std::string_view GetPalette() const override;

  std::uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  Rect zoomRect;
  WindowPalette palette = WindowPalette::Blue;
  static Point minWinSize;
  // The size the desktop cut this window from when the screen shrank, and the
  // size it cut it to ((0,0) when uncut): while the window keeps the cut size,
  // a larger screen gives the old size back.
  Point uncutSize, cutSize;

 protected:
  Frame* frame_ = nullptr;
  std::string title_;
  int number_;
};

}  // namespace tui
