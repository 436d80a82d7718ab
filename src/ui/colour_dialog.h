// TColorsDialog: the program's colour groups, the item of a group, and its
// foreground and background; Apply takes the colours over at once, Cancel
// restores the ones the dialog opened with. Changes last for the run only.
#pragma once

#include <cstdint>
#include <string>

#include "tui/dialog.h"

namespace tui {
class ListBox;
}

namespace mero {

class TLessonApp;

inline constexpr tui::Command cmApplyColours = 200;

class TColorsDialog : public tui::Dialog {
 public:
  // palette: the application palette the dialog edits a copy of.
  TColorsDialog(TLessonApp& app, const std::string& palette);
  void HandleEvent(tui::Event& e) override;

  // The palette as edited so far.
  const std::string& Edited() const { return edited_; }
  // Takes the edited colours over (AppliedPalette) and redraws the application.
  void Apply();

  std::string openingPalette;
  std::uint8_t openingNormal = 0;

 private:
  void Sync();
  int CurrentEntry() const;
  TLessonApp& app_;
  std::string edited_;
  tui::ListBox* groups_ = nullptr;
  tui::ListBox* items_ = nullptr;
  tui::ListBox* foreground_ = nullptr;
  tui::ListBox* background_ = nullptr;
  int group_ = -1;
  int item_ = -1;
};

// cmColors: runs the dialog on the desktop; unless it ends with Cancel the
// colours are applied.
void ColoursDialog(TLessonApp& app);

}  // namespace mero
