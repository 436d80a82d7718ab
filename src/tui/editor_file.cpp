// File editors: loading and saving the text, the questions before closing,
// and the editor window.
#include "tui/editor_file.h"

#include <algorithm>

#include "platform/atomic_rewrite.h"
#include "platform/charset.h"
#include "platform/dos_file.h"
#include "platform/dos_result.h"
#include "platform/locale_charset.h"
#include "tui/command_set.h"
#include "tui/scroll_bar.h"

namespace tui {

// Loads a file into an editor, saves it back and asks about unsaved changes before closing. In
// memory the text is code page 437 with CR breaks; LoadFile and SaveFile convert the encoding and
// the breaks on the way in and out, and utf8_ remembers which encoding to write. The result of
// loading is kept in loaded_ and reported through Valid, which also decides whether a changed text
// may be closed.
std::string TextOfFile(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;  // the LF makes the break
    text += bytes[i] == '\n' ? '\r' : bytes[i];
  }
  return text;
}

std::string FileOfText(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // Breaks are written as CR LF whatever the file had, so a file with bare LF comes back with CR
    // LF.
    if (c == '\r') bytes += "\r\n";
    else bytes += c;
  }
  return bytes;
}

FileEditor::FileEditor(const Rect& bounds, ScrollBar* hScroll, ScrollBar* vScroll, std::string name)
    : Editor(bounds, hScroll, vScroll), fileName(std::move(name)) {
  // Untitled notes, a new file, or one of plain ASCII are written in the
  // locale's encoding: UTF-8 in a UTF-8 locale, code page 437 otherwise.
  utf8_ = mero::LocaleCharset() == mero::TCharset::Utf8;
  if (!fileName.empty()) loaded_ = LoadFile();
}

bool FileEditor::LoadFile() {
  mero::TDosFile file;
  const int opened = file.OpenRead(fileName);
  if (opened == mero::kDosFileNotFound) return true;  // a new file of that name
  std::int64_t size = 0;
  // Twice the limit is let through because CR LF pairs and UTF-8 sequences shrink on reading. The
  // converted text is measured again below.
  if (opened == 0 && file.Size(size) == 0 && size > static_cast<std::int64_t>(kMaxEditorText) * 2) {
    EditorDialog(edOutOfMemory, fileName);
    return false;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (opened != 0 || file.ReadExact(bytes.data(), bytes.size()) != 0) {
    EditorDialog(edReadError, fileName);
    return false;
  }
  // UTF-8 text is read into code page 437 (characters it lacks as their
  // fallbacks); other bytes from 128 up are code page 437 already.
  const bool utf8 = mero::IsUtf8Text(bytes);
  const bool ascii = std::none_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  std::string text = TextOfFile(utf8 ? mero::OutsideToCp437(bytes) : bytes);
  if (text.size() > kMaxEditorText) {
    EditorDialog(edOutOfMemory, fileName);  // refused whole rather than cut
    return false;
  }
  SetText(std::move(text));
  // Plain ASCII reads the same either way and says nothing about the encoding, so the choice from
  // the constructor stands.
  if (!ascii) utf8_ = utf8;
  return true;
}

bool FileEditor::SaveFile() {
  mero::TAtomicRewrite out;
  if (out.Begin(fileName) != 0) {
    EditorDialog(edCreateError, fileName);
    return false;
  }
  out.Write(FileOfText(utf8_ ? mero::Cp437ToUtf8(Text()) : std::string(Text())));
  if (out.Commit() != 0) {
    EditorDialog(edWriteError, fileName);
    return false;
  }
  // Cleared only after the commit, so a failed save still leads to the question on closing.
  modified = false;
  return true;
}

bool FileEditor::Save() { return fileName.empty() ? SaveAs() : SaveFile(); }

bool FileEditor::SaveAs() {
  std::string name = fileName;
  if (EditorDialog(edSaveAs, name) == cmCancel || name.empty()) return false;
  const std::string before = fileName;
  // SaveFile writes to fileName, so the new name is set first and taken back if the save fails.
  fileName = name;
  if (!SaveFile()) {
    fileName = before;
    return false;
  }
  if (auto* w = dynamic_cast<EditWindow*>(Owner())) w->UpdateTitle();
  return true;
}

bool FileEditor::Valid(Command c) {
  // A file that could not be loaded makes the editor invalid from the start.
  if (c == cmValid) return loaded_;
  if (IsClipboard() || !modified || (c != cmClose && c != cmQuit)) return true;
  std::string name = fileName;
  const Command answer = EditorDialog(fileName.empty() ? edSaveUntitled : edSaveModify, name);
  // A save that fails or is cancelled gives false, which refuses the close and keeps the text.
  if (answer == cmYes) return Save();
  if (answer == cmNo) {
    // The changes are given up here, so a further check does not ask again.
    modified = false;
    return true;
  }
  return false;
}

void FileEditor::HandleEvent(Event& e) {
  if (e.what == evCommand) {
    switch (e.message.command) {
      case cmSave: Save(); ClearEvent(e); return;
      case cmSaveAs: SaveAs(); ClearEvent(e); return;
      default: break;
    }
  }
  Editor::HandleEvent(e);
}

void FileEditor::UpdateCommands() {
  Editor::UpdateCommands();
  // Tested again because the early return in the base method ends only that method.
  if (!GetState(sfActive) || !GetState(sfSelected)) return;
  if (IsClipboard()) DisableCommands({cmSave, cmSaveAs});
  else EnableCommands({cmSave, cmSaveAs});
}

void FileEditor::SetState(std::uint16_t mask, bool enable) {
  Editor::SetState(mask, enable);
  if ((mask & (sfActive | sfSelected)) && !(GetState(sfActive) && GetState(sfSelected)))
    DisableCommands({cmSave, cmSaveAs, cmFind, cmReplace, cmSearchAgain});
}

EditWindow::EditWindow(const Rect& bounds, std::string fileName, int number) : Window(bounds, "", number) {
  options |= ofTileable;
  ScrollBar* h = StandardScrollBar(false);
  ScrollBar* v = StandardScrollBar(true);
  Rect r = GetExtent();
  // Leaves a border of one cell on each side for the frame and the scroll bars.
  r.Grow(-1, -1);
  editor = new FileEditor(r, h, v, std::move(fileName));
  Insert(editor);
  UpdateTitle();
}

void EditWindow::UpdateTitle() {
  if (editor->IsClipboard()) SetTitle("Clipboard");
  else SetTitle(editor->fileName.empty() ? "Untitled" : editor->fileName);
}

void EditWindow::Close() {
  if (editor->IsClipboard()) {
    // The clipboard's window is only hidden, so its editor lives on and can be shown again.
    Hide();
    return;
  }
  Window::Close();
}

}  // namespace tui
