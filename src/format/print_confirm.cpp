// The page-count confirmation seam and its console form.
#include "format/print_confirm.h"

#include "services/dialogs.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

// Asks for agreement to a page count before printing. ConfirmPages goes to the registered object
// if there is one, else to a ConfirmBox, and the console form asks with the same PagesMessage
// text. The registration is one shared slot that owns nothing, so the object must outlive it or be
// replaced by nullptr first.
TPrintConfirm*& Registered() {
  static TPrintConfirm* confirm = nullptr;
  return confirm;
}

}  // namespace

std::string PagesMessage(int pages) { return "This will print " + CountNoun(pages, "page") + "."; }

void RegisterPrintConfirm(TPrintConfirm* confirm) { Registered() = confirm; }

bool ConfirmPages(int pages) {
  if (TPrintConfirm* confirm = Registered()) return confirm->ConfirmPages(pages);
  return ConfirmBox(PagesMessage(pages));
}

bool TStreamPrintConfirm::ConfirmPages(int pages) {
  out_ << PagesMessage(pages) << "\n";
  std::string line;
  while (true) {
    out_ << "Print? 1 Ok, 2 Cancel: " << std::flush;
    // No answer can come after the end of the input, so asking again would loop forever.
    if (!std::getline(in_, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string answer = TrimUpper(line);
    if (answer.empty() || answer == "1" || answer == "O" || answer == "OK") return true;
    if (answer == "2" || answer == "C" || answer == "CANCEL" || answer == "ESC" || answer == "ESC-CANCEL") return false;
  }
}

}  // namespace mero
