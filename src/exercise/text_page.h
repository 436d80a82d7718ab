// TTextPage: the text buffer of one page, with the page's name and title.
#pragma once

#include <string>
#include <string_view>

#include "exercise/text_buffer.h"

namespace mero {

class TTextPage : public TTextBuffer {
 public:
  TTextPage() = default;

  // The first label line composed into the page, the name given by its
  // creator, or else the title.
  const std::string& Name() const { return name_; }
  // Set by the first ^T of the page, by its creator, or derived by FinishPage.
  const std::string& Title() const { return title_; }

  // Plain setters (cut to 255); SetPageTitle holds the rules.
  void SetName(std::string_view name);
  void SetTitle(std::string_view title);

 private:
  std::string name_;
  std::string title_;
};

// Caret codes are removed from text; an empty title becomes it, and so does
// an empty name. A title, once set, does not change.
void SetPageTitle(TTextPage& page, std::string_view text);

// The window title of the page.
const std::string& PageTitle(const TTextPage& page);
const std::string& PageName(const TTextPage& page);

}  // namespace mero
