// The print output state and its steps: BeginPrint, WriteOutLine,
// PageHeader, NewPage, PrintLine and EndPrint.
#include "format/print_output.h"

#include <utility>

#include "services/dialogs.h"
#include "format/print_settings.h"
#include "exercise/text_helpers.h"
#include "platform/dos_clock.h"

namespace mero {

namespace {

// Runs one print job at a time over a single shared state: a begin call, PrintLine for the text,
// then EndPrint. Lines reach the sink through WriteOutLine, which converts and counts them. A
// failure sets an error flag that lasts until the next begin call; output stops, but counting and
// paging go on.
constexpr int kLastTextLine = 55;  // header lines + 52 text lines

struct TPrintOutput {
  std::unique_ptr<TPrintSink> sink;
  bool error = false;
  bool paging = false;
  int page = 0;
  int lineCounter = 0;
  std::string title;
  TCharset charset = TCharset::Cp437;
};

TPrintOutput& Output() {
  static TPrintOutput output;
  return output;
}

}  // namespace

void BeginPrintTo(std::unique_ptr<TPrintSink> sink, const std::string& title, TCharset charset) {
  TPrintOutput& out = Output();
  out.error = sink == nullptr;
  out.charset = charset;
  out.sink = std::move(sink);
  out.paging = false;
  if (!out.error) {
    out.page = 0;
    out.lineCounter = 1;
    out.title = title.substr(0, 255);
    PageHeader();
  }
  out.paging = true;
}

void BeginPrint(const std::string& title) {
  const std::string& name = PrintSettings().fileName;
  if (!name.empty()) {
    int code = 0;
    BeginPrintTo(OpenFilePrintSink(name, code), title, PrintSettings().charset);
    return;
  }
  BeginPrintTo(OpenCommandPrintSink(PrinterCommand()), title, PrintSettings().charset);
}

void WriteOutLine(std::string_view text) {
  TPrintOutput& out = Output();
  // The sink is also null before the first job and after EndPrint, when the error flag may be
  // clear.
  if (!out.error && out.sink != nullptr && !out.sink->WriteLine(Cp437ToCharset(text, out.charset)))
    out.error = true;
  ++out.lineCounter;
}

void PageHeader() {
  TPrintOutput& out = Output();
  WriteOutLine("");
  std::string left = DateText() + "  " + TimeText() + "  ";
  std::string right = "  Page " + std::to_string(out.page + 1);
  // The title gets what the 80 columns leave: with 20 characters on the left and 8 for "  Page 1",
  // that is 52.
  int middle = kPrintWidth - static_cast<int>(left.size() + right.size());
  WriteOutLine(left + CenterInWidth(out.title, middle) + right);
  WriteOutLine("");
}

void NewPage() {
  TPrintOutput& out = Output();
  WriteOutLine("\f");
  ++out.page;
  WriteOutLine("");
  out.lineCounter = 1;
}

void PrintLine(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  text = end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
  TPrintOutput& out = Output();
  // The counter starts at 1 and the header takes it to 4, so the 52nd text line goes out at 55 and
  // leaves 56; the next line opens a page.
  if (out.paging && out.lineCounter > kLastTextLine) {
    NewPage();
    PageHeader();
  }
  WriteOutLine(text);
}

bool EndPrint(bool showError) {
  TPrintOutput& out = Output();
  if (!out.error) {
    if (out.paging) NewPage();
    // A print command's exit status is known only on closing, so a job whose lines all went out
    // can still fail here.
    if (out.sink != nullptr && !out.sink->Close()) out.error = true;
  }
  // After a write error the sink has not been closed above; its destructor then ends a print
  // command.
  out.sink.reset();
  out.paging = false;
  out.title.clear();
  bool ok = !out.error;
  if (!ok && showError) InfoBox(kPrintErrorMessage);
  return ok;
}

bool PrintErrorFlag() { return Output().error; }
int PrintPageNumber() { return Output().page; }
int PrintLineCounter() { return Output().lineCounter; }

}  // namespace mero
