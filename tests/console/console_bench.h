// Test set-up for the bridge operations on the console: an exercise opened
// through the real label store and a console front end with scripted input.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "console/console_front_end.h"
#include "console/transcript_site.h"

namespace mero::console_test {

class TConsoleBench {
 public:
  // input: the answers, one per line.
  explicit TConsoleBench(const std::string& input = "");
  ~TConsoleBench();

  // Writes the exercise ("\n" line ends) and opens it.
  void Open(const std::string& text);
  std::string Output() const { return out_.str(); }
  TConsoleFrontEnd& Console() { return *console_; }

 private:
  TTempSite site_;
  std::istringstream in_;
  std::ostringstream out_;
  std::unique_ptr<TConsoleFrontEnd> console_;
};

}  // namespace mero::console_test
