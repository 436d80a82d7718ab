// The page composer: lines of exercise text into page text, with segments,
// label inclusion, variables in angle brackets, titles and three caret codes.
#include "exercise/page_composer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "services/busy_indicator.h"
#include "exercise/hypertext.h"
#include "exercise/label_store.h"
#include "exercise/lesson_variables.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

constexpr int kTabWidth = 3;
// Labels and variables nested inside each other: deeper nesting is refused,
// so that a long chain cannot exhaust the stack.
constexpr std::size_t kMaxNesting = 100;
// Labels included and variables expanded while composing one line, all
// nesting levels together: past this, text that repeats itself exponentially
// stops growing.
constexpr long kMaxExpansions = 20000;

// Bracketed names replaced inside one pair of angle brackets; a short string
// holds at most 127 pairs of its own.
constexpr std::size_t kMaxNestedReplacements = 256;

constexpr char kSectionSign = 21;
constexpr char kParagraphSign = 20;
constexpr char kHardSpace = static_cast<char>(TTextBuffer::kHardSpace);
constexpr char kLineEnd = static_cast<char>(TTextBuffer::kLineEnd);

TInclusionObserver& Observer() {
  static TInclusionObserver observer;
  return observer;
}

// The labels being included, outermost first, with the stored line read of
// each (1-based): one stack for every composer, so that its strings keep
// their buffers from one line to the next. A composer uses the part above
// where the stack stood when it began.
struct TInclusionStack {
  std::vector<std::string> keys;  // capitals, no leading colon, as the store compares names
  std::vector<int> lines;
  std::size_t depth = 0;
};

TInclusionStack& Inclusions() {
  thread_local TInclusionStack stack;
  return stack;
}

// Composes the lines of one AddPageLine call; remembers which labels and
// variables are being expanded, so none is expanded inside itself.
class TLineComposer {
 public:
  explicit TLineComposer(TTextPage& page) : page_(page), base_(Inclusions().depth) {}
  ~TLineComposer() { Inclusions().depth = base_; }
  TLineComposer(const TLineComposer&) = delete;
  TLineComposer& operator=(const TLineComposer&) = delete;

  void ComposeLine(std::string line);

 private:
  void ComposeSegments(std::string_view text);
  void AppendText(std::string_view segment);
  void IncludeLabel(const std::string& name);
  void IncludeLines(const std::string& name, const TLabelCursor& text);
  void ComposeVariable(const std::string& inner);
  void AppendBanner(const std::string& message);
  static std::string ResolveNested(std::string inner);

  bool Active(const std::vector<std::string>& stack, const std::string& key) const {
    return std::find(stack.begin(), stack.end(), key) != stack.end();
  }
  // Whether the label of key is being included, key in the free place above.
  bool IncludingKeyAbove() const {
    const TInclusionStack& stack = Inclusions();
    for (std::size_t i = base_; i < stack.depth; ++i) {
      if (stack.keys[i] == stack.keys[stack.depth]) return true;
    }
    return false;
  }
  std::size_t Labels() const { return Inclusions().depth - base_; }
  std::size_t Depth() const { return Labels() + variables_.size(); }

  TTextPage& page_;
  const std::size_t base_;              // where this composer's labels start on the stack
  std::vector<std::string> variables_;  // variables whose values are being composed
  long expansions_ = 0;
};

void TLineComposer::ComposeLine(std::string line) {
  BusyTick();
  if (line.find('\t') != std::string::npos) {
    line = ExpandTabs(line, kTabWidth);
  } else if (line.size() > kShortStringMax) {
    line.resize(kShortStringMax);  // as ExpandTabs cuts it
  }
  for (;;) {
    const std::size_t open = line.find('<');
    if (open == std::string::npos) break;
    std::size_t close = open + 1;
    int depth = 1;
    for (; close < line.size(); ++close) {
      if (line[close] == '>') --depth;
      if (line[close] == '<') ++depth;
      if (depth == 0) break;
    }
    if (depth != 0) {
      ComposeSegments(line);
      return;
    }
    if (open > 0) ComposeSegments(std::string_view(line).substr(0, open));
    std::string inner = line.substr(open + 1, close - open - 1);
    line.erase(0, close + 1);
    ComposeVariable(ResolveNested(std::move(inner)));
  }
  ComposeSegments(line);
}

// Replaces the innermost bracketed names first: a defined name by its value,
// an undefined one by nothing. Inserted values are searched again, so the
// number of replacements is limited: a value holding its own name in brackets
// would otherwise be replaced forever.
std::string TLineComposer::ResolveNested(std::string inner) {
  for (std::size_t replaced = 0; replaced < kMaxNestedReplacements; ++replaced) {
    const std::size_t close = inner.find('>');
    if (close == std::string::npos) return inner;
    const std::size_t open = inner.rfind('<', close);
    if (open == std::string::npos) return inner;
    std::string value;
    const bool defined = LookupVariable(std::string_view(inner).substr(open + 1, close - open - 1), value);
    inner.replace(open, close - open + 1, defined ? value : std::string());
    if (inner.size() > kShortStringMax) inner.resize(kShortStringMax);
  }
  return inner;
}

void TLineComposer::ComposeVariable(const std::string& bracketed) {
  std::string inner = bracketed;
  if (!inner.empty() && inner[0] == '@') inner = ListItem(std::string_view(inner).substr(1), 1);
  std::string value;
  const std::string key = UpperCase(inner);
  if (!LookupVariable(inner, value) || Active(variables_, key) || Depth() >= kMaxNesting ||
      expansions_ >= kMaxExpansions) {
    ComposeSegments(inner);
    return;
  }
  ++expansions_;
  SetVariable(inner, value);
  variables_.push_back(key);
  ComposeLine(value);
  variables_.pop_back();
}

void TLineComposer::ComposeSegments(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t bar = std::min(text.find('|', start), text.size());
    const std::string_view segment = text.substr(start, bar - start);
    start = bar + 1;
    if (segment.empty()) continue;
    if (segment[0] == '&') {
      std::string literal(segment.substr(1));
      if (start < text.size()) {
        literal += '|';
        literal += text.substr(start);
      }
      AppendText(literal);
      return;
    }
    if (segment[0] == ':') {
      IncludeLabel(std::string(segment));
      continue;
    }
    AppendText(segment);
  }
}

void TLineComposer::AppendText(std::string_view segment) {
  std::string_view left = segment;
  if (!left.empty() && left[0] == '/') {
    page_.Append(std::string_view(&kLineEnd, 1));
    left.remove_prefix(1);
  }
  if (left.find('^') == std::string_view::npos) {
    page_.Append(left);
    return;
  }
  std::string out;
  for (;;) {
    const std::size_t caret = left.find('^');
    if (caret == std::string::npos || caret + 1 >= left.size()) break;
    const char letter = left[caret + 1];
    const char code = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    std::size_t rest = caret + 2;
    if (code == 'T' && page_.Title().empty()) {
      // The title code swallows what is left of the segment, text before it too.
      page_.Append(out);
      SetPageTitle(page_, left.substr(rest));
      return;
    }
    out.append(left.substr(0, caret));
    if (code == '_') {
      out += kHardSpace;
    } else if (code == 'S' || code == 'P') {
      out += code == 'S' ? kSectionSign : kParagraphSign;
      if (rest < left.size() && left[rest] == ' ') {
        out += kHardSpace;
        ++rest;
      }
    } else {
      out += '^';
      out += code;
    }
    left.remove_prefix(rest);
  }
  out += left;
  page_.Append(out);
}

void TLineComposer::AppendBanner(const std::string& message) {
  AppendText("/***********");
  AppendText("/" + message);
  AppendText("/***********");
  AppendText("/");
}

void TLineComposer::IncludeLabel(const std::string& name) {
  const TLabelCursor cursor = SaveCursor();
  TLabelCursor text;
  const bool exists = FindLabelText(name, text);
  TInclusionStack& stack = Inclusions();
  if (stack.keys.size() <= stack.depth) {
    stack.keys.resize(stack.depth + 1);
    stack.lines.resize(stack.depth + 1);
  }
  std::string& key = stack.keys[stack.depth];  // the free place above
  key.assign(!name.empty() && name[0] == ':' ? std::string_view(name).substr(1) : std::string_view(name), 0,
             kShortStringMax);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  using TRefused = TInclusion::TRefused;
  const TRefused refused = !exists                       ? TRefused::No
                           : IncludingKeyAbove()         ? TRefused::Itself
                           : Depth() >= kMaxNesting      ? TRefused::TooDeep
                           : expansions_ >= kMaxExpansions ? TRefused::TooMany
                                                         : TRefused::No;
  if (Observer()) {
    const bool inner = Labels() > 0;
    Observer()(TInclusion{name, inner ? ":" + stack.keys[stack.depth - 1] : std::string(),
                          inner ? stack.lines[stack.depth - 1] : 0, exists, refused});
  }
  if (!exists) {
    AppendBanner("Label \"" + name + "\" not found.");
    LoadHypertext(name + ".HL");
  } else if (refused == TRefused::Itself) {
    AppendBanner("Label \"" + name + "\" includes itself.");
  } else if (refused == TRefused::TooDeep) {
    AppendBanner("Label \"" + name + "\" is nested too deeply.");
  } else if (refused == TRefused::TooMany) {
    AppendBanner("Label \"" + name + "\" not included: too many labels.");
  } else {
    ++expansions_;
    stack.lines[stack.depth] = 1;
    ++stack.depth;
    IncludeLines(name, text);
    --stack.depth;
    LoadHypertext(name + ".HL");
  }
  RestoreCursor(cursor);
}

// The label's lines, joined into flowing text by single spaces; a line that
// begins with '/' starts a new screen line instead.
void TLineComposer::IncludeLines(const std::string& name, const TLabelCursor& text) {
  std::string line;
  if (!StartLabelAt(name, text, line)) return;
  ComposeLine(line);
  while (ReadNextLine(line)) {
    ++Inclusions().lines[Inclusions().depth - 1];
    if (!line.empty() && line[0] == ' ') line.erase(0, 1);
    line = TrimRight(line);
    if (line.empty() || line[0] != '/') line.insert(0, 1, ' ');
    ComposeLine(line);
  }
}

}  // namespace

void SetInclusionObserver(TInclusionObserver observer) { Observer() = std::move(observer); }

void AddPageLine(TTextPage& page, std::string_view line) {
  if (!line.empty() && line[0] == ':' && page.Name().empty()) page.SetName(line);
  TLineComposer(page).ComposeLine(std::string(line.substr(0, kShortStringMax)));
}

void FinishPage(TTextPage& page) {
  if (!page.Title().empty()) return;
  const std::uint32_t start = page.NextWordStart(0);
  std::uint32_t end = start;
  while (end < page.Length() && TTextBuffer::IsWordChar(page.CharAt(end))) ++end;
  if (page.CharAt(end) != '.') return;
  SetPageTitle(page, page.GetStr(start, end - start));
}

std::unique_ptr<TTextPage> ComposePage(std::string_view title, std::string_view line) {
  auto page = std::make_unique<TTextPage>();
  page->SetName(line);
  SetPageTitle(*page, title);
  AddPageLine(*page, line);
  FinishPage(*page);
  return page;
}

std::string ComposedText(std::string_view line) {
  // A line without markup (no segments, inclusions, variables, codes or
  // tabs, and no leading '/' or '&') composes to itself.
  if (line.find_first_of("|<^\t") == std::string_view::npos &&
      (line.empty() || (line[0] != ':' && line[0] != '/' && line[0] != '&'))) {
    BusyTick();
    return std::string(line.substr(0, kShortStringMax));
  }
  // As ComposePage("", line) composes it: the name and title it would get do
  // not change the text. The page's storage is kept for the next call (one
  // made while this one composes gets a page of its own).
  const auto compose = [line](TTextPage& page) {
    page.SetName(line);
    AddPageLine(page, line);
    return std::string(page.Text().substr(0, kShortStringMax));
  };
  thread_local TTextPage kept;
  thread_local bool keptInUse = false;
  if (keptInUse) {
    TTextPage page;
    return compose(page);
  }
  struct TRelease {
    ~TRelease() { keptInUse = false; }
  } release;
  keptInUse = true;
  kept.Clear();
  kept.SetTitle("");
  return compose(kept);
}

}  // namespace mero
