// TTextPage: the text buffer of one page, with the page's name and title.
#include "exercise/text_page.h"

#include "exercise/text_helpers.h"

namespace mero {

void TTextPage::SetName(std::string_view name) { name_ = std::string(name.substr(0, kShortStringMax)); }

void TTextPage::SetTitle(std::string_view title) { title_ = std::string(title.substr(0, kShortStringMax)); }

void SetPageTitle(TTextPage& page, std::string_view text) {
  const std::string plain = TTextBuffer::StripCodes(text);
  if (page.Title().empty()) page.SetTitle(plain);
  if (page.Name().empty()) page.SetName(plain);
}

const std::string& PageTitle(const TTextPage& page) { return page.Title(); }

const std::string& PageName(const TTextPage& page) { return page.Name(); }

}  // namespace mero
