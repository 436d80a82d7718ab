// The response controls of a question window (buttons, the "Enter for more"
// button, input line, label, check boxes) and the helpers on button titles.
#pragma once

#include <string>
#include <vector>

#include "tui/button.h"
#include "tui/cluster.h"
#include "engine/button_captions.h"
#include "tui/input_line.h"
#include "tui/label.h"

namespace mero {

int ButtonWidth(const std::string& title);       // length + 4, tildes counted
int RowWidth(const std::string& items);          // sum of ButtonWidth + 2 over a bar list

// True when the button may not be pressed now: its window is not top, or its
// response number (command - 2009, 1 to 20) is in the window's ChosenSet.
bool ButtonDisabled(const tui::Button& button);

class TResponseButton : public tui::Button {
 public:
  using tui::Button::Button;
  void HandleEvent(tui::Event& e) override;
  void SetState(std::uint16_t mask, bool enable) override;
};

class TMoreButton : public tui::Button {
 public:
  using tui::Button::Button;
  void HandleEvent(tui::Event& e) override;
};

class TResponseInput : public tui::InputLine {
 public:
  using tui::InputLine::InputLine;
};

class TResponseLabel : public tui::Label {
 public:
  TResponseLabel(const tui::Rect& bounds, std::string text, tui::View* link);
  void HandleEvent(tui::Event& e) override;
};

// Only the first 16 entries can be ticked (the value has 16 bits).
class TResponseCheckBoxes : public tui::CheckBoxes {
 public:
  TResponseCheckBoxes(const tui::Rect& bounds, std::vector<std::string> items);
  const std::vector<std::string>& Entries() const { return entries_; }
  bool Mark(int item) const override;
  void Press(int item) override;

 private:
  std::vector<std::string> entries_;
};

}  // namespace mero
