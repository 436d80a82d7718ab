// The Colors dialog over the application palette.
#include "ui/colour_dialog.h"

#include <memory>
#include <vector>

#include "tui/button.h"
#include "tui/label.h"
#include "tui/list_viewer.h"
#include "tui/screen_state.h"
#include "tui/scroll_bar.h"
#include "ui/colour_groups.h"
#include "ui/lesson_app.h"

namespace mero {

namespace {

// Edits a private copy of the application palette through four linked lists. After each event Sync
// compares the focused group and item with the ones it saw last: a move loads that entry's colours
// into the foreground and background lists, and without a move those two lists are written into
// the copy. The application's own palette changes on Apply, and Cancel puts back the string saved
// at construction.
constexpr int kNormalTextEntry = 64;

// The scroll bar takes the column just right of r and the label the row above it, so callers must
// leave both free.
tui::ListBox* AddList(tui::Dialog& d, const tui::Rect& r, const std::string& caption) {
  auto* bar = new tui::ScrollBar(tui::Rect(r.b.x, r.a.y, r.b.x + 1, r.b.y));
  d.Insert(bar);
  auto* list = new tui::ListBox(r, 1, bar);
  d.Insert(list);
  d.Insert(new tui::Label(tui::Rect(r.a.x - 1, r.a.y - 1, r.b.x + 1, r.a.y), caption, list));
  return list;
}

std::vector<std::string> ItemNames(int group) {
  std::vector<std::string> names;
  for (const TColourItem& item : ColourGroups()[static_cast<std::size_t>(group)].items) names.push_back(item.name);
  return names;
}

}  // namespace

TColorsDialog::TColorsDialog(TLessonApp& app, const std::string& palette)
    : tui::Dialog(tui::Rect(0, 0, 64, 18), "Colors"), app_(app), edited_(palette) {
  options |= tui::ofCentered;
  groups_ = AddList(*this, tui::Rect(3, 2, 17, 14), "~G~roup");
  items_ = AddList(*this, tui::Rect(20, 2, 45, 14), "~I~tem");
  foreground_ = AddList(*this, tui::Rect(48, 2, 62, 10), "~F~oreground");
  std::vector<std::string> dark(ColourNames().begin(), ColourNames().begin() + 8);
  background_ = AddList(*this, tui::Rect(48, 12, 62, 14), "~B~ackground");
  foreground_->NewList(ColourNames());
  background_->NewList(dark);
  std::vector<std::string> groupNames;
  for (const TColourGroup& g : ColourGroups()) groupNames.push_back(g.name);
  groups_->NewList(groupNames);
  Insert(new tui::Button(tui::Rect(6, 15, 26, 17), "~A~pply", cmApplyColours, tui::bfNormal));
  Insert(new tui::Button(tui::Rect(30, 15, 40, 17), "~O~K", tui::cmOK, tui::bfDefault));
  Insert(new tui::Button(tui::Rect(42, 15, 52, 17), "Cancel", tui::cmCancel, tui::bfNormal));
  groups_->Select();
  openingPalette = palette;
  // Entries count from 1, so entry 64 sits at index 63; a shorter palette leaves 0 here.
  openingNormal = palette.size() >= kNormalTextEntry
                      ? static_cast<std::uint8_t>(palette[kNormalTextEntry - 1])
                      : std::uint8_t{0};
  // group_ and item_ are still -1, so this first pass counts a focus of 0 as a move and loads
  // colours instead of writing any.
  Sync();
}

// Returns 0 when no item is current; Sync relies on that to leave the palette alone.
int TColorsDialog::CurrentEntry() const {
  const TColourGroup& g = ColourGroups()[static_cast<std::size_t>(group_)];
  if (item_ < 0 || item_ >= static_cast<int>(g.items.size())) return 0;
  return g.items[static_cast<std::size_t>(item_)].entry;
}

void TColorsDialog::Sync() {
  if (groups_->focused != group_) {
    group_ = groups_->focused;
    items_->NewList(ItemNames(group_));
    // Forces the reload below even when the new group's focus has the same number; otherwise the
    // old item's colours would be written into the new item's entry.
    item_ = -1;
  }
  if (items_->focused != item_) {
    item_ = items_->focused;
    const int e = CurrentEntry();
    if (e < 1 || e > static_cast<int>(edited_.size())) return;
    // For example 0x1E focuses foreground 14 (Yellow) and background 1 (Blue).
    const auto attr = static_cast<std::uint8_t>(edited_[static_cast<std::size_t>(e - 1)]);
    foreground_->FocusItemNum(attr & 0x0F);
    background_->FocusItemNum((attr >> 4) & 0x07);
    return;
  }
  const int e = CurrentEntry();
  if (e < 1 || e > static_cast<int>(edited_.size())) return;
  auto& attr = reinterpret_cast<std::uint8_t&>(edited_[static_cast<std::size_t>(e - 1)]);
  // Bit 7 has no list of its own and is kept: an old 0x87 with background 1 and foreground 14
  // becomes 0x9E.
  attr = static_cast<std::uint8_t>((attr & 0x80) | ((background_->focused & 0x07) << 4) | (foreground_->focused & 0x0F));
}

void TColorsDialog::Apply() {
  app_.Palette() = AppliedPalette(edited_, openingNormal);
  // AppliedPalette may have changed the bold entries, so the copy takes them back to match the
  // application.
  edited_ = app_.Palette();
  app_.Redraw();
}

void TColorsDialog::HandleEvent(tui::Event& e) {
  if (e.what == tui::evCommand && e.message.command == tui::cmCancel) {
    // Undoes every Apply pressed meanwhile.
    edited_ = openingPalette;
    app_.Palette() = openingPalette;
    app_.Redraw();
  }
  tui::Dialog::HandleEvent(e);
  if (e.what == tui::evCommand && e.message.command == cmApplyColours) {
    ClearEvent(e);
    Apply();
  }
  Sync();
}

void ColoursDialog(TLessonApp& app) {
  tui::SetShowMarkers(app.Kind() == tui::ScreenKind::Monochrome);
  std::unique_ptr<TColorsDialog> d = std::make_unique<TColorsDialog>(app, app.Palette());
  app.ReleaseRedraw();
  if (app.ExecDialog(d.get()) != tui::cmCancel) d->Apply();
  tui::SetShowMarkers(true);
}

}  // namespace mero
