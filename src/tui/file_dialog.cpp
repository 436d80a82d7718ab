// The simple file dialog.
#include "tui/file_dialog.h"

#include <memory>

#include "tui/application.h"
#include "tui/button.h"
#include "tui/history.h"
#include "tui/input_line.h"
#include "tui/label.h"

namespace tui {

namespace {

std::string Trimmed(const std::string& s) {
  const std::size_t from = s.find_first_not_of(' ');
  if (from == std::string::npos) return {};
  return s.substr(from, s.find_last_not_of(' ') - from + 1);
}

}  // namespace

FileDialog::FileDialog(const std::string& wildCard, const std::string& title, const std::string& inputName,
                       std::uint16_t fdOptions, std::uint8_t history)
    : Dialog(Rect(0, 0, 52, 8), title), historyId(history) {
  options |= ofCentered;
  input = new InputLine(Rect(3, 3, 46, 4), kFileNameMax);
  input->SetText(wildCard);
  Insert(input);
  Insert(new Label(Rect(2, 2, 3 + CStrLen(inputName), 3), inputName, input));
  Insert(new History(Rect(46, 3, 49, 4), input, historyId));
  const char* ok = (fdOptions & fdOpenButton) ? "~O~pen" : "O~K~";
  Insert(new Button(Rect(14, 5, 26, 7), ok, cmOK, bfDefault));
  Insert(new Button(Rect(27, 5, 39, 7), "Cancel", cmCancel, bfNormal));
  input->Select();
}

std::string FileDialog::FileName() const { return Trimmed(input->Text()); }

bool FileDialog::Valid(Command c) {
  if (c == cmCancel || c == cmValid) return Dialog::Valid(c);
  const std::string name = FileName();
  if (name.empty() || name.find_first_of("*?") != std::string::npos) {
    input->Select();
    input->SelectAll(true);
    return false;
  }
  return Dialog::Valid(c);
}

Command ExecFileDialog(Application& app, const std::string& title, const std::string& inputName,
                       std::uint16_t options, std::uint8_t historyId, std::string& name) {
  auto d = std::make_unique<FileDialog>(name, title, inputName, options, historyId);
  const Command result = app.ExecDialog(d.get());
  if (result == cmCancel) return result;
  name = d->FileName();
  HistoryAdd(historyId, name);
  return result;
}

}  // namespace tui
