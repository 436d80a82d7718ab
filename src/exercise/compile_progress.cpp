// The compiler's progress display: bar arithmetic, console form and the
// factory a front end replaces.
#include "exercise/compile_progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/charset.h"
#include "platform/locale_charset.h"

namespace mero {

// Measures compile progress in cells and shows it through whichever display MakeCompileProgress
// picks: the installed factory's, the console's or a silent one. The console form makes a new
// TProgressBar in Create, draws only when the bar's Advance returns true, and drops the bar in
// Close. Width and scale are kept at 1 or more, so a total of 0 never divides by zero.
TProgressBar::TProgressBar(int width, std::int64_t total)
    : width_(std::max(width, 1)),
      scale_(std::max<std::int64_t>(total * 100 / std::max(width, 1), 1)),
      step_(total / std::max(width, 1)),
      total_(total) {}

bool TProgressBar::Advance(std::int64_t amount) {
  position_ += amount;
  if (position_ < nextRedraw_) return false;
  position_ = std::min(position_, total_);
  nextRedraw_ = std::min(position_ + step_, total_);
  return true;
}

int TProgressBar::Cells() const {
  // With 100 cells and a total of 5000 the scale is 5000, so position 2500 fills 50 cells.
  return static_cast<int>(std::clamp<std::int64_t>(position_ * 100 / scale_, 0, width_));
}

void TCompileProgress::Warn(const std::vector<std::string>& lines) {
  const TCharset charset = LocaleCharset();
  for (const std::string& line : lines) {
    const std::string text = "mero: " + Cp437ToCharset(line, charset) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
}

TConsoleCompileProgress::TConsoleCompileProgress(std::function<void(std::string_view)> write)
    : write_(std::move(write)) {}

void TConsoleCompileProgress::Create(const std::string& title, std::int64_t total) {
  bar_ = std::make_unique<TProgressBar>(100, total);
  write_(title);
}

void TConsoleCompileProgress::Advance(std::int64_t amount) {
  if (bar_ && bar_->Advance(amount)) Draw();
}

void TConsoleCompileProgress::Draw() {
  char text[16];
  // The bar has 100 cells, so the cell count is the percentage; the backspaces let the next draw
  // overwrite it.
  std::snprintf(text, sizeof text, "%3d%%\b\b\b\b", bar_->Cells());
  write_(text);
}

void TConsoleCompileProgress::Close() {
  if (!bar_) return;
  bar_.reset();
  write_("\n");
}

TProgressRect ProgressWindowRect(int titleLength, int desktopWidth, int desktopHeight) {
  const int w = std::min(std::max(40, titleLength + 10), desktopWidth);
  // A 20-character title on an 80 by 25 desktop gives w = 40 and the rectangle 20, 12, 61, 17.
  return {40 - w / 2, desktopHeight / 2, w / 2 + 41, desktopHeight / 2 + 5};
}

TProgressRect ProgressBarRect(int windowWidth) { return {2, 2, windowWidth - 2, 3}; }

namespace {

CompileProgressFactory& Factory() {
  static CompileProgressFactory factory;
  return factory;
}

void WriteStdout(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // The percentage has no line end, so without a flush it could sit unseen in the buffer.
  std::fflush(stdout);
}

}  // namespace

void SetCompileProgressFactory(CompileProgressFactory factory) {
  Factory() = std::move(factory);
}

std::unique_ptr<TCompileProgress> MakeCompileProgress() {
  if (Factory()) return Factory()();
  if (isatty(STDOUT_FILENO)) return std::make_unique<TConsoleCompileProgress>(WriteStdout);
  return std::make_unique<TSilentCompileProgress>();
}

}  // namespace mero
