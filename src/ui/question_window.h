// TTextWindow and TQuestionWindow: the movable window of one lesson page, its
// page view and the response area of its bottom rows, and the recording of
// the student's response into AnswerText and AnswerIndex.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bridge.h"
#include "tui/dialog.h"

namespace tui {
class Button;
}

namespace mero {

class TTextView;
class TQuestionText;
class TResponseInput;
class TResponseCheckBoxes;

// Window kinds beyond the ones the engine sets (engine/bridge.h).
inline constexpr std::uint8_t kHistoryWindow = 6;
inline constexpr std::uint8_t kEmptyPage = 7;
inline constexpr std::uint8_t kMissingPage = 11;

class TTextWindow : public tui::Dialog {
 public:
  TTextWindow(const tui::Rect& bounds, std::string title, std::uint8_t kind);
  void SetState(std::uint16_t mask, bool enable) override;
  void HandleEvent(tui::Event& e) override;

  std::uint8_t kind;
  TTextView* text = nullptr;

 protected:
  // Inserts the vertical and horizontal scroll bars of a text pane that
  // fills r (the pane's frame included), growing with the window.
  void InsertScrollBars(const tui::Rect& r, tui::ScrollBar*& hBar, tui::ScrollBar*& vBar);
};

class TQuestionWindow : public TTextWindow {
 public:
  TQuestionWindow(const tui::Rect& bounds, std::string title, std::uint8_t kind);
  void Reset();
  void HandleEvent(tui::Event& e) override;
  void ChangeBounds(const tui::Rect& bounds) override;

  // Response-area builders (response_area.cpp).
  void AddButtonRow(int x, int baseRow, int direction, int defaultIndex, int baseCommand,
                    const std::string& items, bool tight);
  void AddExtraButtons(const std::string& items);
  void AddChoiceButtons(const std::string& items, int defaultIndex, const std::string& extras);
  void AddTextEntry(const std::string& labelText, int inputWidth, const std::string& items,
                    int defaultIndex, const std::string& extras);
  void AddCheckList(const std::string& labelText, const std::string& itemList,
                    const std::string& items, int defaultIndex, const std::string& extras);
  void AddGoBackButton();
  void AddContinueButton(const std::string& title);
  void AddMoreButton();
  // Places the shown buttons of the response row so that none overlaps another or its shadow
  // at the window's present width (button_row.h); done after building, when the page has been
  // seen and whenever the width changes.
  void ArrangeButtons();
  // Left and Right on a button of the response row move the focus along the row; true when done.
  bool MoveAlongButtons(int step);

  // Records the response of the button that sent command (event info).
  void RecordResponse(tui::Event& e);
  void RecordTickedItems(std::uint16_t value);

  TQuestionText* QuestionText() const;

  tui::View* defaultControl = nullptr;  // Default
  std::int16_t timesShown = 0;
  std::int16_t selected = 0;
  TChoiceSet chosenSet;
  std::int16_t buttonCount = 0;
  TResponseInput* input = nullptr;
  TResponseCheckBoxes* checkBoxes = nullptr;
  tui::View* savedDefault = nullptr;
  bool isTop = true;

 private:
  // The shown buttons of the response row, left group then extra buttons, each in column order.
  std::vector<tui::Button*> RowButtons(std::size_t* leftCount = nullptr) const;
  bool rowTight_ = false;  // the builder made the response buttons tight
};

// The ticked check boxes of the last choose-all answer.
std::bitset<16>& TickedItems();

}  // namespace mero
