// The busy indicator's view: the message written on the application's bottom
// row, over the status line, in attribute 255.
#pragma once

#include <string>

#include "tui/view.h"

namespace tui {
class Application;
}

namespace mero {

inline constexpr std::uint8_t kBusyAttr = 0xFF;

class TBusyView : public tui::View {
 public:
  TBusyView(const tui::Rect& bounds, std::string message);
  void Draw() override;  // the message from column 0; the rest of the row shows through
  std::string message;
};

// Shows and removes the indicator on one application (the desktop front end
// calls these from TDialogs::ShowBusy / HideBusy).
class TBusyDisplay {
 public:
  explicit TBusyDisplay(tui::Application& app) : app_(app) {}
  ~TBusyDisplay();
  TBusyDisplay(const TBusyDisplay&) = delete;
  TBusyDisplay& operator=(const TBusyDisplay&) = delete;
  void Show(const std::string& message);  // nothing when shown already
  void Hide();                            // nothing when not shown
  bool Shown() const { return view_ != nullptr; }

 private:
  tui::Application& app_;
  TBusyView* view_ = nullptr;
};

}  // namespace mero
