// Printing a text: the print layout (80 columns, 52 rows a page), the page
// count confirmation, pieces turned into lines with optional overstrikes.
#pragma once

#include <string>

#include "exercise/text_buffer.h"
#include "format/print_settings.h"
#include "format/text_layout.h"

namespace mero {

// The print variant of the layout: the printed text belongs to its window,
// so the layout detaches it instead of deleting it.
class TPrintLayout : public TTextLayout {
 public:
  ~TPrintLayout() override { SetText(nullptr); }
};

// Attaches text (lent) and lays it out for printing: SetSize(80, 52), L mode
// = the settings' page breaks, E mode 1 (a ^E prints a single rule).
void FormatForPrint(TPrintLayout& layout, const TTextBuffer& text, const TPrintSettings& settings);
// LineCount div 52 + 1.
int PrintPageCount(const TTextLayout& layout);

// Writes the pieces of a laid-out print layout through PrintLine, a blank
// line for every row without pieces. A piece left of the text already on its
// line is dropped. When the settings print overstrikes (destination Printer,
// format Styles), ^B and ^R pieces are followed by backspaces and the
// characters again, ^U and ^I pieces by backspaces and underscores (blanks
// stay blanks). Lines are cut to 255 characters.
void PrintPieces(const TTextLayout& layout, const TPrintSettings& settings = PrintSettings());

enum class TPrintResult { Printed, Cancelled, Failed };

// Prints text under title with the run's settings: lays it out, asks
// ConfirmPages, shows the busy message "Printing " + title and writes the
// job through BeginPrint .. EndPrint (which reports a failure with
// "Sorry, an error occurred while printing.").
TPrintResult PrintText(const TTextBuffer& text, const std::string& title);

// Prints text without asking, byte for byte as the printer would receive it:
// fileName "-" writes to standard output, another non-empty name appends to
// that file, an empty name uses the print command. Shows no message box;
// false when the output could not be opened, written or closed, and then why
// (the file or command, and the reason when one is known) goes to *why.
bool PrintBufferTo(const TTextBuffer& text, const TPrintSettings& settings, const std::string& fileName,
                   const std::string& title = "", std::string* why = nullptr);

}  // namespace mero
