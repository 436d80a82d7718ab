// The compile progress window on the desktop and its bar.
#include "ui/progress_window.h"

#include <algorithm>

#include "services/desktop_freeze.h"
#include "services/dialogs.h"
#include "tui/application.h"
#include "tui/desktop.h"
#include "tui/draw_buffer.h"

namespace mero {

namespace {
// Shows the progress of a compile as a window with a one-row bar on the desktop. Create opens the
// window, Advance adds to the bar and repaints when the bar reports a change, and Close takes the
// window down. A second Create closes the earlier window first, while Advance and Close do nothing
// without a window. The installed factory makes a new progress object at each call, all on the
// same application.
constexpr unsigned char kDoneCell = 219;
constexpr unsigned char kToDoCell = 177;
}  // namespace

// The bar counts at least one cell, even for a view without width.
TProgressBarView::TProgressBarView(const tui::Rect& bounds, std::int64_t total)
    : tui::View(bounds), bar_(std::max(bounds.Width(), 1), total) {
  eventMask = 0;
}

bool TProgressBarView::Advance(std::int64_t amount) { return bar_.Advance(amount); }

void TProgressBarView::Draw() {
  const std::uint8_t color = GetColor(1);
  // The limit keeps the remainder size.x - cells from going negative, as it would with a width of
  // 0 and the one-cell minimum of bar_.
  const int cells = std::min(bar_.Cells(), size.x);
  tui::DrawBuffer b;
  b.MoveChar(0, kDoneCell, color, cells);
  b.MoveChar(cells, kToDoCell, color, size.x - cells);
  WriteLine(0, 0, size.x, 1, b);
}

namespace {

tui::Rect WindowBounds(const std::string& title, tui::Point desktopSize) {
  const TProgressRect r =
      ProgressWindowRect(static_cast<int>(title.size()), desktopSize.x, desktopSize.y);
  // A title wider than the desktop would push the window past its right edge.
  return tui::Rect(r.left, r.top, r.right, r.bottom)
      .Intersect(tui::Rect(0, 0, desktopSize.x, desktopSize.y));
}

}  // namespace

TProgressWindow::TProgressWindow(const std::string& title, std::int64_t total, tui::Point desktopSize)
    : tui::Window(WindowBounds(title, desktopSize), title, tui::wnNoNumber) {
  flags = 0;
  growMode = 0;
  // size.x is the width after clipping to the desktop, so the bar is laid out for the window as
  // shown.
  const TProgressRect r = ProgressBarRect(size.x);
  bar_ = new TProgressBarView(tui::Rect(r.left, r.top, std::max(r.left + 1, r.right), r.bottom), total);
  Insert(bar_);
}

TDesktopCompileProgress::TDesktopCompileProgress(tui::Application& app) : app_(app) {}

TDesktopCompileProgress::~TDesktopCompileProgress() { Close(); }

void TDesktopCompileProgress::Create(const std::string& title, std::int64_t total) {
  Close();
  tui::Desktop* desktop = app_.GetDesktop();
  if (desktop == nullptr) return;
  // Close freezes the desktop again, but only when a window exists, so with no desktop neither
  // call is made.
  ReleaseDesktop();
  window_ = new TProgressWindow(title, total, desktop->size);
  desktop->Insert(window_);
  // Puts the window on the screen now, without waiting for the event loop.
  app_.Flush();
}

void TDesktopCompileProgress::Advance(std::int64_t amount) {
  if (window_ == nullptr) return;
  if (!window_->BarView()->Advance(amount)) return;
  window_->BarView()->DrawView();
  app_.Flush();
}

void TDesktopCompileProgress::Close() {
  if (window_ == nullptr) return;
  // The window leaves its owner before it is deleted; otherwise the desktop would keep a pointer
  // to freed memory.
  if (window_->Owner() != nullptr) window_->Owner()->Remove(window_);
  delete window_;
  window_ = nullptr;
  app_.Flush();
  FreezeDesktop();
}

void TDesktopCompileProgress::Warn(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  std::string text = lines.front();
  if (lines.size() > 1) {
    // Three warnings show the first one followed by "(and 2 more".
    text += " (and " + std::to_string(lines.size() - 1) + " more: mero --compile lists them)";
  }
  InfoBox(text);
}

void InstallDesktopCompileProgress(tui::Application& app) {
  // The lambda keeps a copy of this pointer, since the factory is called after this function has
  // returned.
  tui::Application* target = &app;
  SetCompileProgressFactory([target]() -> std::unique_ptr<TCompileProgress> {
    return std::make_unique<TDesktopCompileProgress>(*target);
  });
}

void UninstallDesktopCompileProgress() { SetCompileProgressFactory(nullptr); }

}  // namespace mero
