// The clipboard's window: an editor window without a file, hidden until Show
// clipboard, whose editor shows the text of ClipboardText() (text_view.h).
#pragma once

namespace tui {
class EditWindow;
}

namespace mero {

class TLessonApp;

// Makes ClipboardText() the editors' clipboard and inserts the hidden
// clipboard window into the desktop (undo is off in it).
tui::EditWindow* OpenClipboardWindow(TLessonApp& app);

// Selects and shows it.
void ShowClipboardWindow(tui::EditWindow& window);

}  // namespace mero
