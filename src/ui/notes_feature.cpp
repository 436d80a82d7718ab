// The desktop's notes feature: Open, New, Save and Goto Notes, the clipboard's
// window and Show clipboard; the notes editors enable Save, the search and the
// clipboard commands while they have the focus, Goto Notes while one is open.
#include "ui/desktop_features.h"

#include "tui/command_set.h"
#include "tui/desktop.h"
#include "tui/editor_file.h"
#include "tui/file_dialog.h"
#include "ui/clipboard_window.h"
#include "ui/file_dialogs.h"
#include "ui/lesson_app.h"
#include "ui/menus.h"
#include "ui/notes_editor.h"

namespace mero {

namespace {

void OpenNotes(TLessonApp& app) {
  std::string name = "*.TXT";
  if (tui::ExecFileDialog(app, "Open file", "~N~ame", tui::fdOpenButton, kOpenNotesHistory, name,
                          FileDialogDrives()) == tui::cmCancel)
    return;
  if (NotesDriveAllowed(app, name)) OpenEditor(app, name, true);
}

// F6: the frontmost notes window comes to the front, or, when it is in front
// already, the question comes back.
void GotoNotes(TLessonApp& app) {
  tui::Desktop* desktop = app.GetDesktop();
  tui::View* notes = desktop->FirstThat([](tui::View* v) { return AsNotesWindow(v) != nullptr; });
  if (notes == nullptr) return;
  tui::View* front = desktop->FirstThat([](tui::View* v) { return v->GetState(tui::sfVisible); });
  if (notes == front) {
    app.GoBack();
    return;
  }
  notes->Show();
  notes->Select();
}

}  // namespace

void InstallNotesFeature(TLessonApp& app) {
  tui::SetEditorDialog(NotesEditorDialog);
  tui::EditWindow* clipboard = OpenClipboardWindow(app);
  tui::EnableCommands({cmOpenNotes, cmNewNotes, cmShowClipboard});
  // Goto Notes is offered while a notes window is open (OpenEditor enables it at once).
  app.hooks.idle.push_back([&app] {
    const bool any = app.GetDesktop()->FirstThat([](tui::View* v) { return AsNotesWindow(v) != nullptr; }) != nullptr;
    any ? tui::EnableCommand(cmGotoNotes) : tui::DisableCommand(cmGotoNotes);
  });
  app.hooks.features.push_back([&app, clipboard](tui::Event& e) {
    switch (e.message.command) {
      case cmOpenNotes: OpenNotes(app); return true;
      case cmNewNotes: OpenEditor(app, "", true); return true;
      case cmGotoNotes: GotoNotes(app); return true;
      case cmShowClipboard: ShowClipboardWindow(*clipboard); return true;
      default: return false;
    }
  });
}

}  // namespace mero
