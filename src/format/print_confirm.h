// The page-count confirmation before printing: a seam the front end fills
// (a dialog on the desktop, a question line in the console).
#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace mero {

// "This will print 1 page." / "This will print 3 pages."
std::string PagesMessage(int pages);

class TPrintConfirm {
 public:
  virtual ~TPrintConfirm() = default;
  // True to print the given number of pages, false for Cancel.
  virtual bool ConfirmPages(int pages) = 0;
};

// Registers the front end's confirmation (not owned; nullptr: none). With
// none registered, ConfirmPages asks through ConfirmBox with PagesMessage.
void RegisterPrintConfirm(TPrintConfirm* confirm);
bool ConfirmPages(int pages);

// The console's confirmation: writes PagesMessage and the prompt
// "Print? 1 Ok, 2 Cancel: " to out and reads one line from in. An empty line
// (the default button), 1, O or Ok prints; 2, C, Cancel, Esc or the end of
// the input cancels; anything else asks again.
class TStreamPrintConfirm : public TPrintConfirm {
 public:
  TStreamPrintConfirm(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
  bool ConfirmPages(int pages) override;

 private:
  std::istream& in_;
  std::ostream& out_;
};

}  // namespace mero
