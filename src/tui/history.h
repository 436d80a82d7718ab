// Input-line history: remembered entries per history id, the small button beside an input line
// and the list that drops down from it to pick an earlier entry.
#pragma once

#include <string>
#include <string_view>

#include "tui/view.h"

namespace tui {

class InputLine;

// Adds text to the history of id (most recent last); an equal older entry is dropped first, and
// each id keeps at most 20 entries.
void HistoryAdd(std::uint8_t id, std::string_view text);
int HistoryCount(std::uint8_t id);
// Entry i of id, 0 being the most recent; empty when out of range.
std::string HistoryStr(std::uint8_t id, int index);
void HistoryClear();

class History : public View {
 public:
  History(const Rect& bounds, InputLine* link, std::uint8_t historyId);
  void Draw() override;
  void HandleEvent(Event& e) override;
  std::string_view GetPalette() const override { return "\x16\x17"; }
  // Record the linked line's text now.
  void RecordHistory();
  InputLine* link;
  std::uint8_t historyId;

 private:
  void Open();
};

}  // namespace tui
