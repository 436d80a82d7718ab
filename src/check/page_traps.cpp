// Page-text traps, found on the pages the composer builds and on the stored
// lines of the labels it includes.
#include "check/page_traps.h"

#include <vector>

#include "exercise/label_store.h"
#include "exercise/page_composer.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

bool IsWordByte(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0x80;
}

// s without the caret codes at its end (or its start).
std::string StripTrailingCodes(std::string s) {
  while (s.size() >= 2 && s[s.size() - 2] == '^') s.resize(s.size() - 2);
  return s;
}

std::string StripLeadingCodes(std::string s) {
  while (s.size() >= 2 && s[0] == '^') s.erase(0, 2);
  return s;
}

std::vector<std::string> Segments(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t bar = line.find('|', start);
    if (bar == std::string::npos) bar = line.size();
    out.push_back(line.substr(start, bar - start));
    start = bar + 1;
  }
  return out;
}

}  // namespace

TJoinedWords JoinedWords(const std::string& line) {
  if (line.find('|') == std::string::npos) return {};
  if (line.find('<') != std::string::npos) return {};  // brackets have bars of their own
  std::string left;
  for (const std::string& segment : Segments(line)) {
    if (segment.empty()) continue;
    if (segment[0] == '&') return {};  // the rest of the line is literal
    std::string right = segment;
    if (segment[0] == ':') right = GetLabelLine(segment, 1);
    right = StripLeadingCodes(right);
    const bool title = UpperCase(segment).find("^T") != std::string::npos;
    if (!left.empty() && !right.empty() && segment[0] != '/' && IsWordByte(right[0])) {
      std::size_t end = 0;
      while (end < right.size() && right[end] != ' ' && right[end] != '|') ++end;
      return TJoinedWords{left, right.substr(0, end)};
    }
    const std::string visible = StripTrailingCodes(segment);
    left.clear();
    if (!title && !visible.empty() && visible.back() != ' ' && segment[0] != ':') {
      const std::size_t space = visible.find_last_of(' ');
      left = space == std::string::npos ? visible : visible.substr(space + 1);
      if (!left.empty() && left[0] == '/') left.erase(0, 1);
    }
  }
  return {};
}

void CheckPageEnd(TCheckContext& ctx, const TTextPage& page, const TPlace& place, const std::string& label) {
  std::string text(page.Text());
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
  if (text.size() < 2 || text[text.size() - 2] != '^') return;
  const char code = text.back();
  if (code != 'E' && code != 'L') return;
  ctx.report.Warning(place, "the page of " + label + " ends with a page eject (^" + std::string(1, code) +
                                "): an empty page follows its text");
}

void CheckFeedbackPage(TCheckContext& ctx, TTextPage& page, const std::string& label) {
  const TPlace place = ctx.sources.LabelPlace(label);
  CheckPageEnd(ctx, page, place, label);
  if (!page.Title().empty()) return;
  FinishPage(page);
  if (page.Title().empty()) return;
  ctx.report.Warning(place, "the feedback page of " + label + " gets a window title from its first words (a word "
                                "followed by a full stop, here \"" + page.Title() +
                                "\"); begin it with ^T and a title to choose one");
}

void CheckJoinedSegments(TCheckContext& ctx) {
  for (const auto& [key, flags] : ctx.seen) {
    if ((flags & TCheckContext::kPageText) == 0) continue;
    std::size_t file = 0;
    const TSourceLabel* label = ctx.sources.Find(key, &file);
    if (label == nullptr || !ctx.sources.Files()[file].checked) continue;
    for (const TSourceLine& line : label->stored) {
      const TJoinedWords joined = JoinedWords(line.text);
      if (joined.left.empty()) continue;
      ctx.report.Warning(TPlace{ctx.sources.Files()[file].source->path, line.number},
                         "a bar joins \"" + joined.left + "\" and \"" + joined.right +
                             "\" without a space: the page shows \"" + joined.left + joined.right +
                             "\" (put a space before the bar, or / after it for a new line)");
    }
  }
}

}  // namespace mero
