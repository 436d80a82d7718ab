// Page-text traps, found on the pages the composer builds and on the stored
// lines of the labels it includes.
#include "check/page_traps.h"

#include <algorithm>

#include "engine/front_matter.h"
#include "exercise/label_store.h"
#include "exercise/page_composer.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

// Letters and digits, code page 437's letters among them; its lines, shades,
// blocks and the hard space are not parts of words.
bool IsWordByte(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
         (u >= 0x80 && (u < 0xB0 || u > 0xDF) && u != 0xFF);
}

// Codes that leave room between the text before and after them: the hard
// space, tabs and indents, page ejects and the jump to the middle of a page.
bool IsSpacingCode(char code) {
  switch (code) {
    case '_': case '>': case ']': case '"': case 'E': case 'e': case 'L': case 'l': case 'J': case 'j':
      return true;
    default:
      return false;
  }
}

// s without the caret codes at its end (or its start); spaced is set when one
// of them leaves room there.
std::string_view StripTrailingCodes(std::string_view s, bool& spaced) {
  spaced = false;
  while (s.size() >= 2 && s[s.size() - 2] == '^') {
    spaced = spaced || IsSpacingCode(s.back());
    s.remove_suffix(2);
  }
  return s;
}

std::string_view StripLeadingCodes(std::string_view s, bool& spaced) {
  spaced = false;
  while (s.size() >= 2 && s[0] == '^') {
    spaced = spaced || IsSpacingCode(s[1]);
    s.remove_prefix(2);
  }
  return s;
}

// A word as the page shows it: without its caret codes.
std::string Shown(std::string_view word) {
  std::string out;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (word[k] == '^' && k + 1 < word.size()) {
      ++k;
      continue;
    }
    out += word[k];
  }
  return out;
}

bool HasTitleCode(std::string_view segment) {
  for (std::size_t at = segment.find('^'); at != std::string_view::npos && at + 1 < segment.size();
       at = segment.find('^', at + 1)) {
    if (segment[at + 1] == 'T' || segment[at + 1] == 't') return true;
  }
  return false;
}

}  // namespace

TJoinedWords JoinedWords(std::string_view line) {
  if (line.find('|') == std::string_view::npos) return {};
  if (line.find('<') != std::string_view::npos) return {};  // brackets have bars of their own
  std::string_view left;
  std::string included;  // the first line of an included label
  for (std::size_t start = 0; start <= line.size();) {
    const std::size_t bar = std::min(line.find('|', start), line.size());
    const std::string_view segment = line.substr(start, bar - start);
    start = bar + 1;
    if (segment.empty()) continue;
    if (segment[0] == '&') return {};  // the rest of the line is literal
    std::string_view right = segment;
    if (segment[0] == ':') {
      included = GetLabelLine(std::string(segment), 1);
      right = included;
      // A title code there makes a title of its segment (or a title line).
      if (HasTitleCode(right.substr(0, std::min(right.find('|'), right.size())))) right = {};
    }
    bool spacedBefore = false;
    right = StripLeadingCodes(right, spacedBefore);
    if (!left.empty() && !right.empty() && !spacedBefore && segment[0] != '/' && IsWordByte(right[0])) {
      std::size_t end = 0;
      while (end < right.size() && right[end] != ' ' && right[end] != '|') ++end;
      return TJoinedWords{Shown(left), Shown(right.substr(0, end))};
    }
    bool spacedAfter = false;
    const std::string_view visible = StripTrailingCodes(segment, spacedAfter);
    left = {};
    if (!HasTitleCode(segment) && !spacedAfter && !visible.empty() && visible.back() != ' ' && segment[0] != ':') {
      const std::size_t space = visible.find_last_of(' ');
      left = space == std::string_view::npos ? visible : visible.substr(space + 1);
      if (!left.empty() && left[0] == '/') left.remove_prefix(1);
      if (Shown(left).empty()) left = {};
    }
  }
  return {};
}

void CheckPageEnd(TCheckContext& ctx, const TTextPage& page, const TLineAt& at, const std::string& label) {
  std::string_view text = page.Text();
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  if (text.size() < 2 || text[text.size() - 2] != '^') return;
  const char code = text.back();
  if (code != 'E' && code != 'L') return;
  ctx.report.Warning(ctx.PlaceOf(at), "the page of " + label + " ends with a page eject (^" + std::string(1, code) +
                                          "): an empty page follows its text");
}

void CheckFeedbackPage(TCheckContext& ctx, TTextPage& page, const std::string& label) {
  const TLineAt at = TLineAt::Label(label);
  CheckPageEnd(ctx, page, at, label);
  CheckDerivedTitle(ctx, page, at, "the feedback page of " + label);
}

void CheckDerivedTitle(TCheckContext& ctx, TTextPage& page, const TLineAt& at, const std::string& what) {
  if (!page.Title().empty()) return;
  FinishPage(page);
  if (page.Title().empty()) return;
  ctx.report.Warning(ctx.PlaceOf(at), what +
                                          " gets a window title from its first words (a word followed by a full "
                                          "stop, here \"" + page.Title() +
                                          "\"); begin it with ^T and a title to choose one");
}

void CheckJoinedSegments(TCheckContext& ctx) {
  const std::vector<TSourceEntry>& files = ctx.sources.Files();
  for (TLabelId id = 0; id < ctx.sources.IdCount(); ++id) {
    if (!ctx.Has(id, TCheckContext::kPageText)) continue;
    std::size_t file = 0;
    const TSourceLabel* label = ctx.sources.SourceOf(id, &file);
    if (label == nullptr || !files[file].checked) continue;
    for (const TSourceLine& line : label->stored) {
      const TJoinedWords joined = JoinedWords(line.text);
      if (joined.left.empty()) continue;
      ctx.report.Warning(TPlace{files[file].source->path, line.number},
                         "a bar joins \"" + joined.left + "\" and \"" + joined.right +
                             "\" without a space: the page shows \"" + joined.left + joined.right +
                             "\" (put a space before the bar, or / after it for a new line)");
    }
  }
}

void CheckAuthorVariables(TCheckContext& ctx) {
  std::vector<std::string> title;
  std::string line;
  if (StartLabel(":TITLE", line)) {
    do {
      title.push_back(line);
    } while (ReadNextLine(line));
  }
  if (BuildTitlePage(title).pluralAuthors) return;
  int emptyLines = -1;  // the one after the title lines is not an author's
  for (std::size_t i = 0; i + 1 < title.size(); ++i) emptyLines += title[i].empty() ? 1 : 0;
  const std::vector<TSourceEntry>& files = ctx.sources.Files();
  std::vector<std::pair<TPlace, std::string>> uses;
  for (TLabelId id = 0; id < ctx.sources.IdCount(); ++id) {
    std::size_t file = 0;
    const TSourceLabel* label = ctx.sources.SourceOf(id, &file);
    if (label == nullptr) continue;
    const bool sets = label->name.ends_with(".REPLACES") || label->name.ends_with(".UNIQUE");
    const bool shown = ctx.Has(id, TCheckContext::kPageText) && files[file].checked;
    if (!sets && !shown) continue;
    for (const TSourceLine& stored : label->stored) {
      // A lesson that sets the variable itself means it.
      if (sets) {
        const std::string start = UpperCase(stored.text.substr(0, 9));
        if (start.starts_with("AUTHOR|") || start.starts_with("AUTHOR'S|")) return;
      }
      if (!shown || stored.text.find('<') == std::string_view::npos) continue;
      const std::string upper = UpperCase(stored.text);
      for (const char* name : {"<AUTHOR>", "<AUTHOR'S>"}) {
        if (upper.find(name) != std::string::npos) {
          uses.emplace_back(TPlace{files[file].source->path, stored.number}, name);
          break;
        }
      }
    }
  }
  for (const auto& [place, name] : uses) {
    const std::string bare(name.substr(1, name.size() - 2));
    ctx.report.Warning(place, name + " shows the word " + bare + ": it is set (to \"authors\") only when the "
                              "author lines of :title hold more than one empty line, and they hold " +
                                  std::to_string(std::max(emptyLines, 0)));
  }
}

}  // namespace mero
