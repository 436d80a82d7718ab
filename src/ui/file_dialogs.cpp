// The desktop's file dialogs.
#include "ui/file_dialogs.h"

#include <algorithm>

#include "services/configuration.h"
#include "tui/file_dialog.h"
#include "ui/lesson_app.h"

namespace mero {

namespace {

constexpr std::uint8_t kOpenExerciseHistory = 100;

}  // namespace

std::string FileDialogDrives() {
  std::string drives(1, tui::kCurrentDrive);
  // Separators and lower-case letters are skipped as well, so only capital letters count as
  // drives.
  for (char c : CopyDrives())
    if (c >= 'A' && c <= 'Z') drives += c;  // a list written "A, B" has only two drives
  // unique drops only neighbouring repeats, so the sort must come first: "CAC" becomes "ACC" and
  // then "AC".
  std::sort(drives.begin(), drives.end());
  drives.erase(std::unique(drives.begin(), drives.end()), drives.end());
  return drives;
}

std::string AskExerciseFileName(TLessonApp& app, const std::string& title) {
  // The name goes in as the starting pattern and comes back as the choice.
  std::string name = "*.*";
  if (tui::ExecFileDialog(app, title, "~N~ame", tui::fdOpenButton, kOpenExerciseHistory, name, FileDialogDrives()) ==
      tui::cmCancel)
    return {};
  return name.substr(0, tui::kFileNameMax);
}

}  // namespace mero
