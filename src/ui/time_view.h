// TTimeView: the clock at the right end of the menu bar row, in 12-hour form.
#pragma once

#include <cstdint>
#include <string>

#include "tui/view.h"

namespace mero {

// "h:mm:ssa" with the hour space-padded to 2 and reduced by 12 above 12;
// "a" for hours 0 to 12, "p" for 13 to 23.
std::string ClockText(int hour, int minute, int second);

class TTimeView : public tui::View {
 public:
  explicit TTimeView(const tui::Rect& bounds);
  // Reformats when the second differs from the last shown one by at least
  // refresh; true when the text changed.
  bool Update(int hour, int minute, int second);
  void Update();  // with the clock time
  void Draw() override;
  const std::string& Text() const { return text_; }

  bool twelveHour = true;
  std::uint8_t refresh = 1;

 private:
  std::uint8_t lastHour_ = 0xFF, lastMinute_ = 0xFF, lastSecond_ = 0xFF;
  std::string text_;
};

}  // namespace mero
