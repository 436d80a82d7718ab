// The clipboard the editors, input lines and the calculator cut and copy to
// and paste from: one text with CR line breaks that the application sets once.
// With none set, cut and copy keep nothing and paste inserts nothing.
#pragma once

#include <string>

namespace tui {

void SetEditorClipboard(std::string* clipboard);
std::string* EditorClipboard();

}  // namespace tui
