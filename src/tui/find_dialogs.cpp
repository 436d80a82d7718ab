// The Find and Replace dialogs and the replace prompt.
#include "tui/find_dialogs.h"

#include <memory>

#include "tui/application.h"
#include "tui/button.h"
#include "tui/cluster.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/history.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/message_box.h"

namespace tui {

namespace {

constexpr int kTextMax = 80;

// The dialog's lines and check boxes, in insertion order.
struct SearchControls {
  InputLine* find = nullptr;
  InputLine* replace = nullptr;
  CheckBoxes* options = nullptr;
};

// The label takes row y, the line the row below, and the history button the three columns to the
// right of the line. Label and button are tied to the line through the pointer they are given.
InputLine* AddLine(Dialog& d, int y, const char* label, std::uint8_t history, const std::string& text) {
  auto* line = new InputLine(Rect(3, y + 1, 34, y + 2), kTextMax);
  d.Insert(line);
  d.Insert(new Label(Rect(2, y, 34, y + 1), label, line));
  d.Insert(new History(Rect(34, y + 1, 37, y + 2), line, history));
  line->SetText(text);
  return line;
}

Dialog* NewSearchDialog(const EditorSearch& search, bool replacing) {
  const int h = replacing ? 16 : 12;
  auto* d = new Dialog(Rect(0, 0, 40, h), replacing ? "Replace" : "Find");
  d->options |= ofCentered;
  auto* find = AddLine(*d, 2, "~T~ext to find", kFindHistory, search.find);
  int y = 5;
  if (replacing) {
    AddLine(*d, 5, "~N~ew text", kReplaceHistory, search.replace);
    y = 8;
  }
  // The items stand in the order of the EditorSearchOption bits, box 0 for 0x0001 up to box 3 for
  // 0x0008, because the value of the boxes is used as option bits directly.
  std::vector<std::string> items = {"~C~ase sensitive", "~W~hole words only"};
  if (replacing) items.insert(items.end(), {"~P~rompt on replace", "~R~eplace all"});
  auto* boxes = new CheckBoxes(Rect(3, y, 37, y + static_cast<int>(items.size())), items);
  // Only bits that have a box are passed on: two in Find, four in Replace. efDoReplace has none in
  // either.
  boxes->value = static_cast<std::uint16_t>(search.options & (replacing ? 0x0F : 0x03));
  d->Insert(boxes);
  d->Insert(new Button(Rect(8, h - 3, 18, h - 1), "O~K~", cmOK, bfDefault));
  d->Insert(new Button(Rect(22, h - 3, 32, h - 1), "Cancel", cmCancel, bfNormal));
  find->Select();
  return d;
}

// The lines are told apart by order alone: the first input line met is the text to find, the next
// the new text. NewSearchDialog must therefore insert them in that order. In a Find dialog replace
// stays null.
SearchControls ControlsOf(Dialog& d) {
  SearchControls c;
  for (View* v : d.Children()) {
    if (auto* line = dynamic_cast<InputLine*>(v)) (c.find == nullptr ? c.find : c.replace) = line;
    if (auto* boxes = dynamic_cast<CheckBoxes*>(v)) c.options = boxes;
  }
  return c;
}

Command ExecSearchDialog(Application& app, EditorSearch& search, bool replacing) {
  std::unique_ptr<Dialog> d(NewSearchDialog(search, replacing));
  const Command result = app.ExecDialog(d.get());
  if (result == cmCancel) return result;
  const SearchControls c = ControlsOf(*d);
  search.find = c.find->Text();
  HistoryAdd(kFindHistory, search.find);
  const std::uint16_t mask = replacing ? 0x0F : 0x03;
  // Bits without a box in this dialog keep their value. With options 0x0C, a Find that ticks only
  // whole words gives 0x0E, so the replace settings survive it.
  search.options = static_cast<std::uint16_t>((search.options & ~mask) | (c.options->value & mask));
  // A Find dialog has no second line, so c.replace may be read only here; the former new text is
  // kept for the next Replace.
  if (replacing) {
    search.replace = c.replace->Text();
    HistoryAdd(kReplaceHistory, search.replace);
  }
  return result;
}

}  // namespace

// The dialog is created with new and belongs to the caller, as in ExecSearchDialog, which hands it
// to a unique_ptr.
Dialog* NewFindDialog(const EditorSearch& search) { return NewSearchDialog(search, false); }
Dialog* NewReplaceDialog(const EditorSearch& search) { return NewSearchDialog(search, true); }

Command ExecFindDialog(Application& app, EditorSearch& search) { return ExecSearchDialog(app, search, false); }
Command ExecReplaceDialog(Application& app, EditorSearch& search) { return ExecSearchDialog(app, search, true); }

Command ReplacePrompt(Application& app, Point found) {
  constexpr int w = 40, h = 7;
  const Rect desk = app.GetDesktop()->GetBounds();
  const int x = desk.a.x + (desk.Width() - w) / 2;
  // Below the middle when the text found is in the upper half, above it otherwise.
  const bool upper = found.y < desk.a.y + desk.Height() / 2;
  // One row is left free at the desktop's edge. On a desktop from row 1 up to, not including, row
  // 24, the halves meet at row 12: text found on row 5 puts the box at row 16, text on row 15 puts
  // it at row 2.
  const int y = upper ? desk.b.y - h - 1 : desk.a.y + 1;
  // MessageBoxRect takes desktop coordinates.
  return MessageBoxRect(Rect(x - desk.a.x, y - desk.a.y, x - desk.a.x + w, y - desk.a.y + h), "Replace this occurrence?",
                        mfConfirmation | mfYesNoCancel);
}

}  // namespace tui
