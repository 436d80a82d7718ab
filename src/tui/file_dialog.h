// A simple file dialog: a title, a labelled input line for the file name with
// its history, an OK or Open button and Cancel. A name with wildcards or an
// empty name does not end the dialog.
#pragma once

#include <cstdint>
#include <string>

#include "tui/dialog.h"

namespace tui {

class Application;
class InputLine;

enum : std::uint16_t { fdOKButton = 0x0001, fdOpenButton = 0x0002 };
inline constexpr int kFileNameMax = 79;

class FileDialog : public Dialog {
 public:
  FileDialog(const std::string& wildCard, const std::string& title, const std::string& inputName,
             std::uint16_t options, std::uint8_t historyId);
  std::string FileName() const;
  bool Valid(Command c) override;
  InputLine* input = nullptr;
  std::uint8_t historyId;
};

// Runs the dialog modally on the application's desktop with name as the
// starting text; unless it ends with cmCancel, name := the typed name (its
// surrounding blanks removed) and the name joins the input history.
Command ExecFileDialog(Application& app, const std::string& title, const std::string& inputName,
                       std::uint16_t options, std::uint8_t historyId, std::string& name);

}  // namespace tui
