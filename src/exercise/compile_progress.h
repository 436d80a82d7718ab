// The compiler's progress display: the bar arithmetic (TProgressBar), the seam
// a front end implements (TCompileProgress) and the console form used before
// any desktop exists.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mero {

// Position, scale and redraw points of a bar of width cells over total steps.
// Advance says when the bar must be drawn: at most once per cell.
class TProgressBar {
 public:
  TProgressBar(int width, std::int64_t total);

  // position += amount; true (a draw is due) when it reached the next redraw
  // point, which then moves one cell on.
  bool Advance(std::int64_t amount);
  int Cells() const;  // filled cells: position * 100 div scale
  std::int64_t Position() const { return position_; }
  int Width() const { return width_; }

 private:
  int width_;
  std::int64_t position_ = 0;
  std::int64_t scale_;
  std::int64_t nextRedraw_ = 0;
  std::int64_t step_;
  std::int64_t total_;
};

// What the compiler calls: Create once, Advance any number of times, Close;
// after a compile that worked, Warn with what the author should know (the
// characters code page 437 lacks, by line), when there is any.
class TCompileProgress {
 public:
  virtual ~TCompileProgress() = default;
  virtual void Create(const std::string& title, std::int64_t total) = 0;
  virtual void Advance(std::int64_t amount) = 0;
  virtual void Close() = 0;
  // Each line on standard error after "mero: ", in the locale's charset.
  virtual void Warn(const std::vector<std::string>& lines);
};

// Shows nothing (tests, output that is not a terminal).
class TSilentCompileProgress : public TCompileProgress {
 public:
  void Create(const std::string&, std::int64_t) override {}
  void Advance(std::int64_t) override {}
  void Close() override {}
};

// Console form: the title without a line end, then the percentage as "%3d%"
// followed by four backspaces at every cell of a 100-cell bar, and a line end
// at Close. Everything goes to write.
class TConsoleCompileProgress : public TCompileProgress {
 public:
  explicit TConsoleCompileProgress(std::function<void(std::string_view)> write);
  void Create(const std::string& title, std::int64_t total) override;
  void Advance(std::int64_t amount) override;
  void Close() override;

 private:
  void Draw();
  std::function<void(std::string_view)> write_;
  std::unique_ptr<TProgressBar> bar_;
};

// Rectangles of the desktop form (right and bottom exclusive).
struct TProgressRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const TProgressRect&) const = default;
};

// The progress window in desktop coordinates: w := max(40, title length + 10),
// at most the desktop's width; left 40 - w div 2, top H div 2, right
// w div 2 + 41, bottom H div 2 + 5 (H the desktop's height).
TProgressRect ProgressWindowRect(int titleLength, int desktopWidth, int desktopHeight);

// The bar inside the window, in the window's coordinates: one row, two
// columns in from each side.
TProgressRect ProgressBarRect(int windowWidth);

using CompileProgressFactory = std::function<std::unique_ptr<TCompileProgress>()>;

// The desktop installs its window form here; an empty factory restores the
// default: the console form on standard output when it is a terminal, the
// silent form otherwise.
void SetCompileProgressFactory(CompileProgressFactory factory);
std::unique_ptr<TCompileProgress> MakeCompileProgress();

}  // namespace mero
