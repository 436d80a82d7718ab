// The desktop list picker: a dialog over the engine's TListPicker with a
// heading, the item list (incremental search), an optional description pane,
// the "ESC - " prompt line, the "More" indicator and Enter / Esc-Cancel buttons.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/bridge.h"
#include "tui/dialog.h"
#include "tui/list_viewer.h"

namespace tui {
class Group;
class ScrollBar;
}  // namespace tui

namespace mero {

inline constexpr tui::Command cmPickDone = 160;
inline constexpr tui::Command cmPickCancel = 161;

class TMoreIndicator;
class TPagePane;

// The sizes ShowPicker computes (dialog in desktop coordinates, the rest in
// the dialog's), kept apart so they can be checked without a screen.
struct TPickerGeometry {
  int width = 0;              // W
  int height = 0;             // H
  bool escLine = false;       // a prompt line "ESC - ..." under the list
  std::string promptLine;     // that line's text
  int headingRows = 0;        // laid-out rows of the heading
  int listWidth = 0;
  tui::Rect dialog;           // centred on the desktop
  tui::Rect list;             // the list rectangle
  tui::Rect description;      // empty unless two panes
};

// headingRows and headingWidest describe the laid-out heading page.
TPickerGeometry ComputePickerGeometry(const TListPicker& picker, int headingRows,
                                      int headingWidest, int titleLength,
                                      tui::Point desktopSize);

// The item list: item texts up to their first '|'; Enter and double click
// give cmPickDone, cancel gives cmPickCancel; moving the cursor shows the
// focused item's description and updates the More indicator.
class TPickerList : public tui::SortedListBox {
 public:
  TPickerList(const tui::Rect& bounds, tui::ScrollBar* vScroll, TListPicker& picker);
  void HandleEvent(tui::Event& e) override;
  std::string GetText(int item, int maxLen) const override;
  void FocusItem(int item) override;
  void ShowDescription(int item);

  TListPicker& picker;
  TPagePane* preview = nullptr;
  TMoreIndicator* more = nullptr;

 protected:
  int FindPrefix(std::string_view prefix) const override;
};

// "More " with an up arrow when the list does not start at its first item and
// a down arrow when items lie below the visible rows; hidden when empty.
class TMoreIndicator : public tui::View {
 public:
  TMoreIndicator(const tui::Rect& bounds, TPickerList* list);
  std::string Text() const;
  void Update();
  void Draw() override;
  std::string_view GetPalette() const override { return "\x06"; }
  TPickerList* list;
};

// The picker's dialog; built by ShowPicker.
class TPickerDialog : public tui::Dialog {
 public:
  TPickerDialog(const TPickerGeometry& g, const std::string& title);
  ~TPickerDialog() override;
  // Cancel (Esc, the close box, the status line's Esc) leaves the picker
  // whichever of its views has the focus.
  void HandleEvent(tui::Event& e) override;
  TPickerList* List() const { return list_; }
  TPagePane* Heading() const { return heading_; }
  TPagePane* Description() const { return description_; }
  TMoreIndicator* More() const { return more_; }
  // Lays the dialog out again for a desktop of another size (the terminal
  // was resized): placed and sized as if it had been opened on it.
  void FitTo(tui::Point desktopSize);
  TPickerGeometry geometry;

 private:
  friend TPickerDialog* ShowPicker(TListPicker& picker, tui::Group& desktop);
  // Places the dialog and its views by g.
  void LayOut(const TPickerGeometry& g);
  TPickerList* list_ = nullptr;
  TPagePane* heading_ = nullptr;
  TPagePane* description_ = nullptr;
  TMoreIndicator* more_ = nullptr;
  tui::ScrollBar* bar_ = nullptr;
  tui::View* prompt_ = nullptr;
  tui::View* done_ = nullptr;
  tui::View* cancel_ = nullptr;
  // What the geometry is computed from besides the picker and the desktop.
  int headingRows_ = 0;
  int headingWidest_ = 0;
  int titleLength_ = 0;
};

// Builds the dialog for a picker whose heading and prompt are set (TBridge::
// ShowPicker does that), puts it on the desktop in the modal state with the
// list selected on its first item, and returns it (owned by the desktop until
// DonePicker).
TPickerDialog* ShowPicker(TListPicker& picker, tui::Group& desktop);

// The result of a wait that ended with command: cmPickDone gives the focused
// index + 1 and the focused item's full text in chosen; anything else 0 and
// an empty chosen.
int PickerChoice(const TPickerDialog& dialog, tui::Command command, std::string& chosen);

// Runs execute (the application's wait) until it returns, then PickerChoice
// and FreezeDesktop.
int PickerResult(TPickerDialog& dialog, const std::function<tui::Command()>& execute,
                 std::string& chosen);

// The picker's Done on the screen side: detaches the description pages and
// the heading from their panes, removes the dialog from its owner and frees
// it. The heading page stays with the picker (it owns it).
void DonePicker(TPickerDialog* dialog);

}  // namespace mero
