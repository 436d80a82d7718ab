// File editors: an editor of one text file (loaded with any line ends, saved
// with CR LF and in the encoding it was read in, asked before a modified text
// is closed) and the window holding it, which also serves as the clipboard's
// window.
#pragma once

#include <string>

#include "tui/editor.h"
#include "tui/window.h"

namespace tui {

class FileEditor : public Editor {
 public:
  // An empty name is an untitled text; a name that does not exist yet is a
  // new empty text of that name.
  FileEditor(const Rect& bounds, ScrollBar* hScroll, ScrollBar* vScroll, std::string fileName);

  // Saves under the file name, asking for one (edSaveAs) when untitled.
  bool Save();
  bool SaveAs();
  // cmValid: the file could be read. cmClose and cmQuit: a modified text is
  // offered for saving first (edSaveModify, edSaveUntitled); Cancel keeps it.
  bool Valid(Command c) override;
  void HandleEvent(Event& e) override;
  void SetState(std::uint16_t mask, bool enable) override;
  void UpdateCommands() override;

  std::string fileName;

 private:
  bool LoadFile();
  bool SaveFile();
  bool loaded_ = true;
  // The file is UTF-8 text: read into code page 437 and written back as UTF-8.
  bool utf8_ = false;
};

// The text with its line ends (CR LF, LF or CR) made single CRs, and back.
std::string TextOfFile(std::string_view bytes);
std::string FileOfText(std::string_view text);

class EditWindow : public Window {
 public:
  EditWindow(const Rect& bounds, std::string fileName, int number);
  // The clipboard's window is only hidden.
  void Close() override;
  // "Clipboard", "Untitled" or the file name.
  void UpdateTitle();
  FileEditor* editor = nullptr;
};

}  // namespace tui
