// Warnings for the traps of page text: a page that ends in a page eject (an
// empty page follows), a feedback page whose window title comes from its
// first words, and bars that join two words without a space.
#pragma once

#include <string>
#include <string_view>

#include "check/check_context.h"
#include "exercise/text_page.h"

namespace mero {

// A composed page whose text ends with ^E or ^L.
void CheckPageEnd(TCheckContext& ctx, const TTextPage& page, const TLineAt& at, const std::string& label);

// A feedback page as composed (not finished): a title derived by FinishPage,
// and its end.
void CheckFeedbackPage(TCheckContext& ctx, TTextPage& page, const std::string& label);

// A page shown as composed (not finished), described as what: a title
// FinishPage derives from its first words is a warning at `at`.
void CheckDerivedTitle(TCheckContext& ctx, TTextPage& page, const TLineAt& at, const std::string& what);

// Every stored line of the page-text labels of checked files.
void CheckJoinedSegments(TCheckContext& ctx);

// <AUTHOR> and <AUTHOR'S> in page text when :title does not name several
// authors (the variables stay unset and show their names).
void CheckAuthorVariables(TCheckContext& ctx);

// For a line of page text: the two words a bar joins without a space
// ("" for both when it joins none).
struct TJoinedWords {
  std::string left;
  std::string right;
};
TJoinedWords JoinedWords(std::string_view line);

}  // namespace mero
