// The Print Setup dialog and its data record over TPrintSettings.
#include "ui/print_setup_dialog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "tui/application.h"
#include "tui/button.h"
#include "tui/cluster.h"
#include "tui/dialog.h"
#include "tui/input_line.h"
#include "tui/label.h"

namespace mero {

namespace {

// The dialog's data record: the three radio button values, then the input
// line's length byte and characters.
constexpr std::size_t kValueSize = sizeof(std::uint16_t);
// With 2-byte values the length byte sits at offset 6 and the first character of the name at 7.
constexpr std::size_t kNameAt = 3 * kValueSize;

void PutValue(std::vector<unsigned char>& rec, std::size_t at, std::uint16_t v) {
  // Copying bytes avoids any alignment demand on the buffer; at + kValueSize must not pass the end
  // of rec.
  std::memcpy(rec.data() + at, &v, kValueSize);
}

std::uint16_t GetValue(const std::vector<unsigned char>& rec, std::size_t at) {
  std::uint16_t v = 0;
  std::memcpy(&v, rec.data() + at, kValueSize);
  return v;
}

}  // namespace

tui::Dialog* NewPrintSetupDialog() {
  auto* d = new tui::Dialog(tui::Rect(10, 6, 62, 19), "Print Setup");
  auto* breaks = new tui::RadioButtons(
      tui::Rect(3, 7, 30, 10), {"Ignore", "Separator \"\xC4\xC4\xC4\xC4\"", "Separate Pages"});
  // The controls are inserted in record order: page breaks, format, destination, file name.
  // SetPrintSetupData and GetPrintSetupData rely on it through their fixed offsets, so moving an
  // Insert means changing both.
  d->Insert(breaks);
  d->Insert(new tui::Label(tui::Rect(2, 6, 15, 7), "Page Breaks", breaks));
  auto* format = new tui::RadioButtons(tui::Rect(3, 3, 31, 5), {"~D~OS Text", "~S~tyles (Bold/Underline)"});
  d->Insert(format);
  d->Insert(new tui::Label(tui::Rect(2, 2, 10, 3), "Format", format));
  // As wide as its label: at 10 columns the caption "Printer" would be cut.
  auto* destination = new tui::RadioButtons(tui::Rect(33, 3, 45, 5), {"~P~rinter", "~F~ile"});
  d->Insert(destination);
  d->Insert(new tui::Label(tui::Rect(32, 2, 45, 3), "Destination", destination));
  // The input line has the same length limit that the two data functions apply to the name.
  auto* file = new tui::InputLine(tui::Rect(33, 7, 50, 8), static_cast<int>(kPrintFileNameMax));
  d->Insert(file);
  d->Insert(new tui::Label(tui::Rect(32, 6, 42, 7), "File name", file));
  d->Insert(new tui::Button(tui::Rect(15, 10, 25, 12), "~O~k", tui::cmOK, tui::bfDefault));
  d->Insert(new tui::Button(tui::Rect(28, 10, 38, 12), "Cancel", tui::cmCancel, tui::bfNormal));
  // The focus starts on the page breaks, not on the buttons inserted last.
  breaks->Select();
  return d;
}

void SetPrintSetupData(tui::Dialog& dialog, const TPrintSettings& settings) {
  // The dialog states the size of its record, and the zero fill covers the bytes behind a short
  // name.
  std::vector<unsigned char> rec(dialog.DataSize(), 0);
  PutValue(rec, 0, settings.pageBreaks);
  PutValue(rec, kValueSize, settings.format);
  PutValue(rec, 2 * kValueSize, settings.destination);
  // A longer name is cut here, before its length is stored in a single byte and used as the count
  // of the copy.
  const std::size_t n = std::min(settings.fileName.size(), kPrintFileNameMax);
  rec[kNameAt] = static_cast<unsigned char>(n);
  // No terminating zero is written on purpose; the length byte alone marks the end. For "OUT.TXT"
  // the byte is 7 and the characters fill offsets 7 to 13.
  std::memcpy(rec.data() + kNameAt + 1, settings.fileName.data(), n);
  dialog.SetData(rec.data());
}

void GetPrintSetupData(tui::Dialog& dialog, TPrintSettings& settings) {
  std::vector<unsigned char> rec(dialog.DataSize(), 0);
  dialog.GetData(rec.data());
  settings.pageBreaks = GetValue(rec, 0);
  settings.format = GetValue(rec, kValueSize);
  settings.destination = GetValue(rec, 2 * kValueSize);
  // The length byte is limited again before it is used as a count for reading from rec.
  const std::size_t n = std::min<std::size_t>(rec[kNameAt], kPrintFileNameMax);
  // The string is built from pointer and length, since the record does not promise a terminating
  // zero.
  SetPrintFileName(settings, std::string(reinterpret_cast<const char*>(rec.data() + kNameAt + 1), n));
}

bool PrintSetup(tui::Application& app, TPrintSettings& settings) {
  std::unique_ptr<tui::Dialog> d(NewPrintSetupDialog());
  SetPrintSetupData(*d, settings);
  // On Cancel the edited controls are dropped with the dialog and settings keeps its old values.
  if (app.ExecDialog(d.get()) == tui::cmCancel) return false;
  GetPrintSetupData(*d, settings);
  return true;
}

}  // namespace mero
