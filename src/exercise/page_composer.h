// The page composer: turns lines of exercise text into page text. Resolves
// bar-separated segments, '/' line breaks, included labels, <variables>, the
// page title and the codes ^_ ^S ^P; other caret codes pass through.
#pragma once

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

}  // namespace mero
