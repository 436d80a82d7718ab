// The Options dialog and its data record over the placement options.
#include "ui/options_dialog.h"

#include <cstdint>
#include <memory>

#include "tui/button.h"
#include "tui/cluster.h"
#include "tui/dialog.h"
#include "tui/label.h"
#include "ui/lesson_app.h"

namespace mero {

namespace {

// The data record: Layout (0 tile, 1 cascade), then Format (bit 0 Expose,
// bit 1 Stick to Bottom).
struct TOptionsRecord {
  std::uint16_t layout = 1;
  std::uint16_t format = 0;
};
// The dialog receives only an untyped pointer to the record, so padding between the two words
// would put Format at the wrong place.
static_assert(sizeof(TOptionsRecord) == 2 * sizeof(std::uint16_t));

constexpr std::uint16_t kExposeBit = 1;
constexpr std::uint16_t kStickBit = 2;

}  // namespace

tui::Dialog* NewOptionsDialog() {
  auto* d = new tui::Dialog(tui::Rect(20, 6, 60, 19), "Options");
  d->growMode = tui::gfGrowAll | tui::gfGrowRel;
  d->Insert(new tui::Button(tui::Rect(5, 10, 15, 12), "~O~k", tui::cmOK, tui::bfDefault));
  d->Insert(new tui::Button(tui::Rect(25, 10, 35, 12), "Cancel", tui::cmCancel, tui::bfNormal));
  auto* layout = new tui::RadioButtons(tui::Rect(2, 3, 25, 5), {"~T~ile Questions", "~C~ascade Questions"});
  // Layout is inserted before Format to match the field order of TOptionsRecord.
  d->Insert(layout);
  d->Insert(new tui::Label(tui::Rect(2, 2, 25, 3), "Layout", layout));
  auto* format = new tui::CheckBoxes(tui::Rect(2, 7, 25, 9), {"~E~xpose", "~S~tick to Bottom"});
  d->Insert(format);
  d->Insert(new tui::Label(tui::Rect(2, 6, 25, 7), "Format", format));
  return d;
}

void SetOptionsData(tui::Dialog& dialog, const TPlacementOptions& options) {
  TOptionsRecord rec;
  rec.layout = options.cascade ? 1 : 0;
  // Expose and Stick to Bottom together give 1 | 2 = 3; Stick to Bottom alone gives 2.
  rec.format = static_cast<std::uint16_t>((options.expose ? kExposeBit : 0) | (options.stickToBottom ? kStickBit : 0));
  dialog.SetData(&rec);
}

void GetOptionsData(tui::Dialog& dialog, TPlacementOptions& options) {
  TOptionsRecord rec;
  dialog.GetData(&rec);
  // A layout value other than 1 reads as tile.
  options.cascade = rec.layout == 1;
  options.expose = (rec.format & kExposeBit) != 0;
  options.stickToBottom = (rec.format & kStickBit) != 0;
}

void OptionsDialog(TLessonApp& app) {
  // The unique_ptr frees the dialog on the Cancel return as well as at the end.
  std::unique_ptr<tui::Dialog> d(NewOptionsDialog());
  SetOptionsData(*d, PlacementOptions());
  app.ReleaseRedraw();
  // Cancel leaves before anything is read back, so the options stay as they were; another end code
  // stores the choices.
  if (app.ExecDialog(d.get()) == tui::cmCancel) return;
  // The choices go straight into the shared placement options, and must be there before the
  // windows are placed again.
  GetOptionsData(*d, PlacementOptions());
  app.ReplaceAllWindows();
  app.Redraw();
}

}  // namespace mero
