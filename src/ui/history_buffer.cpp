// The text of history entries: question pages, repeats and answer lines.
#include "ui/history_buffer.h"

namespace mero {

void AppendCentered(TTextBuffer& history, std::string_view s) {
  std::string line;
  // The six extra characters are the two three-character marks, CR and "^C", around the text: "Hi"
  // takes 8.
  line.reserve(s.size() + 6);
  line += '\r';
  line += "^C";
  line += s;
  line += '\r';
  line += "^C";
  history.Append(line);
}

void AppendQuestionEntry(TTextBuffer& history, int timesShown, const std::string& title,
                         const TTextBuffer* page) {
  // Returning here also skips the closing "^E", so a missing page leaves no empty entry behind.
  if (page == nullptr) return;
  if (timesShown == 1) {
    if (!title.empty()) AppendCentered(history, "^B" + title + "^B");
    history.AppendBuffer(*page);
  } else if (!title.empty()) {
    // A repeat adds only this line and not the page again, which keeps the history short.
    AppendCentered(history, "^B" + title + "^B repeated");
  } else {
    AppendCentered(history, "Question repeated");
  }
  history.Append("^E");
}

void AppendAnswerLine(TTextBuffer& history, const std::string& answer) {
  history.Append("You answered: ^B" + answer + "^B\r");
}

}  // namespace mero
