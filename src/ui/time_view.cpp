// The clock view: 12-hour time text, redrawn when the second moves on.
#include "ui/time_view.h"

#include <cstdio>
#include <ctime>
#include <cstdlib>

#include "tui/draw_buffer.h"

namespace mero {

// Midnight's hour is 12a and noon's 12p, as a 12-hour clock reads.
std::string ClockText(int hour, int minute, int second) {
  const int shown = hour % 12 == 0 ? 12 : hour % 12;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%2d:%02d:%02d%c", shown % 100, minute % 100, second % 100,
                hour % 24 < 12 ? 'a' : 'p');
  return buf;
}

TTimeView::TTimeView(const tui::Rect& bounds) : tui::View(bounds) { growMode = tui::gfGrowLoX | tui::gfGrowHiX; }

bool TTimeView::Update(int hour, int minute, int second) {
  const bool moved = lastSecond_ == 0xFF || lastMinute_ != minute || lastHour_ != hour ||
                     std::abs(second - lastSecond_) >= refresh;
  if (!moved) return false;
  lastHour_ = static_cast<std::uint8_t>(hour);
  lastMinute_ = static_cast<std::uint8_t>(minute);
  lastSecond_ = static_cast<std::uint8_t>(second);
  std::string text = ClockText(hour, minute, second);
  if (text.size() > 10) text.resize(10);
  if (text == text_) return false;
  text_ = text;
  DrawView();
  return true;
}

void TTimeView::Update() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  Update(local.tm_hour, local.tm_min, local.tm_sec);
}

void TTimeView::Draw() {
  // The clock uses the menu bar's normal colour, entry 2 of the application palette.
  const std::uint8_t attr = GetColor(2);
  tui::DrawBuffer b;
  b.MoveChar(0, ' ', attr, size.x);
  b.MoveStr(0, text_.substr(0, static_cast<std::size_t>(size.x)), attr);
  WriteLine(0, 0, size.x, 1, b);
}

}  // namespace mero
