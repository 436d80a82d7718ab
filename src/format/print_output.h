// The print output of one job: page headers, line counting, form feeds and
// the error flag, over a print sink (file, print command or stream).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "format/print_sink.h"
#include "platform/charset.h"

namespace mero {

inline constexpr const char* kPrintErrorMessage = "Sorry, an error occurred while printing.";

// Opens the output for a job and writes the first page header: the file of
// the settings' file name when it is not empty (appended to), else the print
// command (PrinterCommand), in the settings' charset. A failure sets the
// error flag; the job then runs to its end without output.
void BeginPrint(const std::string& title);
// The same on a sink the caller opened (null counts as a failed open).
void BeginPrintTo(std::unique_ptr<TPrintSink> sink, const std::string& title, TCharset charset);

// Writes text (code page 437, converted to the job's charset) and CR LF
// unless the error flag is set; counts the line anyway.
void WriteOutLine(std::string_view text);
// Empty line, date/time + centred title + page number, empty line.
void PageHeader();
// Form feed line, next page number, empty line; the line counter restarts.
void NewPage();
// Trailing blanks removed; a new page with its header after 52 text lines.
void PrintLine(std::string_view text);
// Ejects the last page and closes the output. Returns false when anything
// failed; with showError it then shows InfoBox(kPrintErrorMessage).
bool EndPrint(bool showError = true);

// The state of the current job, for tests.
bool PrintErrorFlag();
int PrintPageNumber();    // counted from 0
int PrintLineCounter();

}  // namespace mero
