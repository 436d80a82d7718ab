// The compile progress window on the desktop: "Compiling " + the text path
// over a one-row bar, plugged into the compiler's progress seam.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "exercise/compile_progress.h"
#include "tui/window.h"

namespace tui {
class Application;
}

namespace mero {

// The one-row bar: filled cells (character 219) for the part done, shaded
// cells (177) for the rest.
class TProgressBarView : public tui::View {
 public:
  TProgressBarView(const tui::Rect& bounds, std::int64_t total);
  void Draw() override;
  std::string_view GetPalette() const override { return "\x06"; }
  bool Advance(std::int64_t amount);  // true when a redraw is due
  const TProgressBar& Bar() const { return bar_; }

 private:
  TProgressBar bar_;
};

// A window without frame commands (cannot be moved, resized, closed or
// zoomed) holding one bar.
class TProgressWindow : public tui::Window {
 public:
  TProgressWindow(const std::string& title, std::int64_t total, tui::Point desktopSize);
  TProgressBarView* BarView() const { return bar_; }

 private:
  TProgressBarView* bar_ = nullptr;
};

// The TCompileProgress of the desktop: Create puts the window on the
// application's desktop and releases the desktop freeze; Advance redraws the
// bar at most once per cell and flushes the screen; Close removes the window;
// Warn shows the first warning in an information box, with the count of the
// others (the --compile command lists them all).
class TDesktopCompileProgress : public TCompileProgress {
 public:
  explicit TDesktopCompileProgress(tui::Application& app);
  ~TDesktopCompileProgress() override;
  void Create(const std::string& title, std::int64_t total) override;
  void Advance(std::int64_t amount) override;
  void Close() override;
  void Warn(const std::vector<std::string>& lines) override;
  TProgressWindow* Window() const { return window_; }

 private:
  tui::Application& app_;
  TProgressWindow* window_ = nullptr;
};

// Installs the desktop form as the compiler's progress factory (app must
// outlive it); UninstallDesktopCompileProgress restores the default.
void InstallDesktopCompileProgress(tui::Application& app);
void UninstallDesktopCompileProgress();

}  // namespace mero
