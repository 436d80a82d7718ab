// The page composer: turns lines of exercise text into page text. Resolves
// bar-separated segments, '/' line breaks, included labels, <variables>, the
// page title and the codes ^_ ^S ^P; other caret codes pass through.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "exercise/text_page.h"

namespace mero {

// The first label line composed into a page becomes its name (when it has
// none); then the line is composed onto the end of the page.
void AddPageLine(TTextPage& page, std::string_view line);

// Derives a title when the page has none: a first word ended by a full stop.
void FinishPage(TTextPage& page);

// A new page named line, titled title, holding line composed and finished.
std::unique_ptr<TTextPage> ComposePage(std::string_view title, std::string_view line);

// The first 255 bytes of the text of line composed as a page.
std::string ComposedText(std::string_view line);

// One label inclusion met while composing: the name as written, the label
// whose stored line held it and that line's number (empty and 0 for a line
// given by the caller), whether the label exists, and why it is not included
// when it does.
struct TInclusion {
  std::string name;
  std::string from;
  int line = 0;
  bool found = false;
  // A label that exists but is not included shows a banner instead: it
  // includes itself, is nested too deeply, or the line has too many.
  enum class TRefused { No, Itself, TooDeep, TooMany } refused = TRefused::No;
};

// Tools that follow a lesson's references (the checker) watch every
// inclusion; an empty function watches none.
using TInclusionObserver = std::function<void(const TInclusion&)>;
void SetInclusionObserver(TInclusionObserver observer);

}  // namespace mero
