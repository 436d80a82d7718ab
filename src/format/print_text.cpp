// PrintText, PrintPieces and PrintBufferTo: laying a text out for the
// printer and writing its pieces as lines.
#include "format/print_text.h"

#include <cstdio>

#include "services/busy_indicator.h"
#include "services/io_errors.h"
#include "platform/dos_result.h"
#include "format/print_confirm.h"
#include "format/print_output.h"

namespace mero {

namespace {

// Counts the characters of the line, not its columns, so backspaces and repeated text use it up
// too. A bold 80-column piece takes 240 characters; bold and underlined it would need 400 and is
// cut at 255.
constexpr size_t kLineMax = 255;

// Appends only what still fits. The early return also keeps the unsigned subtraction below from
// wrapping.
void AppendCut(std::string& line, std::string_view text) {
  if (line.size() >= kLineMax) return;
  line.append(text.substr(0, kLineMax - line.size()));
}

}  // namespace

// The modes are plain fields that mark nothing stale when assigned, so Invalidate goes between
// them and Format, which returns at once on a layout it holds to be current.
void FormatForPrint(TPrintLayout& layout, const TTextBuffer& text, const TPrintSettings& settings) {
  layout.SetText(&text);
  layout.SetSize(kPrintWidth, kPrintLinesPerPage);
  layout.lMode = static_cast<uint8_t>(settings.pageBreaks);
  layout.eMode = 1;
  layout.Invalidate();
  layout.Format();
}

// 0 to 51 rows give 1 page, 52 to 103 give 2.
int PrintPageCount(const TTextLayout& layout) { return layout.LineCount() / kPrintLinesPerPage + 1; }

// Relies on the pieces being in row order: row only moves forward, and a finished line is written
// once a piece on a later row turns up.
void PrintPieces(const TTextLayout& layout, const TPrintSettings& settings) {
  const bool overstrike = PrintsOverstrikes(settings);
  std::string line;
  int row = 0;
  int column = 1;
  for (int i = 1; i <= layout.PieceCount(); ++i) {
    const TLayoutPiece& piece = layout.Piece(i);
    TPieceText text = layout.PieceText(i);
    TStyleSet style = piece.kind == pkText ? piece.style : 0;
    // Writes the finished line, then an empty one for each row skipped: going from row 0 to a
    // piece on row 3 writes row 0 and two blank lines.
    while (piece.row > row) {
      PrintLine(line);
      line.clear();
      ++row;
      column = 1;
    }
    // Past this test the difference below cannot be negative, which its cast to size_t needs.
    if (piece.column < column) continue;
    AppendCut(line, std::string(static_cast<size_t>(piece.column - column), ' '));
    AppendCut(line, text.chars);
    const size_t n = text.chars.size();
    // As many backspaces as characters lead back to the start of the piece: "ab" becomes a, b, two
    // backspaces, a, b.
    if (overstrike && (style & (kStyleBold | kStyleReverse))) {
      AppendCut(line, std::string(n, '\b'));
      AppendCut(line, text.chars);
    }
    // Either branch leaves the print position at the end of the piece, so this one works alone or
    // after the one above. "a b" gets "_ _".
    if (overstrike && (style & (kStyleUnderline | kStyleItalic))) {
      std::string under = text.chars;
      for (char& c : under) {
        if (c != ' ') c = '_';
      }
      AppendCut(line, std::string(n, '\b'));
      AppendCut(line, under);
    }
    // The next free column is tracked apart from line.size(), which also counts backspaces and
    // overstrikes.
    column = piece.column + static_cast<int>(n);
  }
  // No later row follows to push out the last line, so it is written here; a layout without pieces
  // writes nothing.
  if (!line.empty()) PrintLine(line);
}

// Confirmation comes before BeginPrint, so a cancelled job is never begun. The result of EndPrint
// is kept so that the busy message is hidden on failure too.
TPrintResult PrintText(const TTextBuffer& text, const std::string& title) {
  TPrintLayout layout;
  FormatForPrint(layout, text, PrintSettings());
  if (!ConfirmPages(PrintPageCount(layout))) return TPrintResult::Cancelled;
  ShowBusyMessage("Printing " + title);
  BeginPrint(title);
  PrintPieces(layout, PrintSettings());
  bool ok = EndPrint();
  HideBusy();
  return ok ? TPrintResult::Printed : TPrintResult::Failed;
}

bool PrintBufferTo(const TTextBuffer& text, const TPrintSettings& settings, const std::string& fileName,
                   const std::string& title, std::string* why) {
  TPrintLayout layout;
  FormatForPrint(layout, text, settings);
  std::unique_ptr<TPrintSink> sink;
  std::string failure;  // what went wrong, should the job fail
  if (fileName == "-") {
    sink = StreamPrintSink(stdout);
    failure = "standard output could not be written";
  } else if (!fileName.empty()) {
    int code = 0;
    sink = OpenFilePrintSink(fileName, code);
    // The error texts have none for a missing directory, the usual slip in a file name.
    const std::string reason = code == kDosPathNotFound ? "its directory does not exist" : IOErrorText(code);
    failure = sink ? "the print file " + fileName + " could not be written"
                   : "the print file " + fileName + " cannot be opened: " + reason;
  } else {
    const std::vector<std::string> command = PrinterCommand();
    sink = OpenCommandPrintSink(command);
    // The empty case must be tested first, as the other two messages read command[0].
    if (command.empty()) failure = "no print command: MERO_PRINTER names none and neither lp nor lpr is on the PATH";
    else if (!sink) failure = "the print command " + command[0] + " cannot be started";
    else failure = "the print command " + command[0] + " failed";
  }
  // The sink is moved away here, so the messages that depend on whether it opened have to be built
  // before this call.
  BeginPrintTo(std::move(sink), title, settings.charset);
  PrintPieces(layout, settings);
  const bool ok = EndPrint(false);
  if (!ok && why) *why = failure;
  return ok;
}

}  // namespace mero
