// Opening notes windows and the notes editors' messages and questions.
#include "ui/notes_editor.h"

#include "tui/command_set.h"
#include "tui/desktop.h"
#include "tui/editor_file.h"
#include "tui/file_dialog.h"
#include "tui/find_dialogs.h"
#include "tui/message_box.h"
#include "ui/file_dialogs.h"
#include "ui/lesson_app.h"
#include "ui/menus.h"
#include "ui/status_lines.h"

namespace mero {

namespace {

tui::Command Box(const std::string& message, std::uint16_t options) {
  // Held-back drawing is released before the box opens. The check lets a message appear even when
  // there is no application instance.
  if (auto* app = TLessonApp::Instance()) app->ReleaseRedraw();
  return tui::MessageBox(message, options);
}

}  // namespace

tui::EditWindow* OpenEditor(TLessonApp& app, const std::string& fileName, bool visible) {
  const std::string name = fileName.substr(0, tui::kFileNameMax);
  auto* window = new tui::EditWindow(app.GetDesktop()->GetExtent(), name, tui::wnNoNumber);
  // The Go Back status line while the notes are in front.
  window->helpCtx = kGoBackHelpContext;
  // A window that fails the check ends the call here, with nothing inserted and Goto Notes not
  // enabled.
  if (app.ValidView(window) == nullptr) return nullptr;
  // Hidden before it is inserted, so it does not flash up on the desktop.
  if (!visible) window->Hide();
  app.GetDesktop()->Insert(window);
  // Enabled at once instead of waiting for the idle hook, which later keeps the command in step
  // with the open windows.
  tui::EnableCommand(cmGotoNotes);
  return window;
}

bool NotesDriveAllowed(TLessonApp& app, const std::string& fileName) {
  // "A:NOTES.TXT" is checked as it stands; "NOTES.TXT" has no colon in second place and is checked
  // as "C:NOTES.TXT".
  const bool hasDrive = fileName.size() >= 2 && fileName[1] == ':';
  return app.DriveAllowed(hasDrive ? fileName : "C:" + fileName);
}

// On entry info holds the file name or the replacement count to put in the message. Only edSaveAs
// writes to it.
tui::Command NotesEditorDialog(int kind, std::string& info) {
  using namespace tui;
  switch (kind) {
    case edOutOfMemory: return Box("Not enough memory for this operation.", mfError | mfOKButton);
    case edReadError: return Box("Error reading file " + info + ".", mfError | mfOKButton);
    case edWriteError: return Box("Error writing file " + info + ".", mfError | mfOKButton);
    case edCreateError: return Box("Error creating file " + info + ".", mfError | mfOKButton);
    case edSaveModify: return Box(info + " has been modified. Save?", mfInformation | mfYesNoCancel);
    case edSaveUntitled: return Box("Save untitled file?", mfInformation | mfYesNoCancel);
    case edSaveAs: {
      TLessonApp* app = TLessonApp::Instance();
      if (app == nullptr) return cmCancel;
      std::string name = "*.TXT";
      const Command result =
          ExecFileDialog(*app, "Save file as", "~N~ame", fdOKButton, kSaveNotesHistory, name, FileDialogDrives());
      // Cancelling the dialog leaves info as it was, while a refused drive below empties it; both
      // return cmCancel.
      if (result == cmCancel) return result;
      if (!NotesDriveAllowed(*app, name)) {
        info.clear();
        return cmCancel;
      }
      info = name;
      return result;
    }
    case edFind:
    case edReplace: {
      TLessonApp* app = TLessonApp::Instance();
      if (app == nullptr) return cmCancel;
      app->ReleaseRedraw();
      // Both dialogs work on the same settings, so what is set in one is there for the other.
      return kind == edFind ? ExecFindDialog(*app, EditorSearchSettings()) : ExecReplaceDialog(*app, EditorSearchSettings());
    }
    case edSearchFailed: return Box("Search string not found.", mfError | mfOKButton);
    case edReplacePrompt: {
      TLessonApp* app = TLessonApp::Instance();
      if (app == nullptr) return cmCancel;
      app->ReleaseRedraw();
      return ReplacePrompt(*app, EditorSearchSettings().cursor);
    }
    case edReplacedCount:
      // A count of "1" gives "1 occurrence replaced."; "0" and "12" take the plural.
      return Box(info + (info == "1" ? " occurrence" : " occurrences") + " replaced.", mfInformation | mfOKButton);
    default: return cmCancel;
  }
}

tui::EditWindow* AsNotesWindow(tui::View* v) {
  auto* w = dynamic_cast<tui::EditWindow*>(v);
  // A null view also ends here, since dynamic_cast turns null into null.
  if (w == nullptr || w->editor->IsClipboard()) return nullptr;
  return w;
}

}  // namespace mero
