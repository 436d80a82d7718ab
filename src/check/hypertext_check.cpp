// The hypertext lists of a lesson and the targets they name.
#include "check/hypertext_check.h"

#include <algorithm>

#include "exercise/hypertext.h"
#include "exercise/label_store.h"
#include "exercise/text_helpers.h"

namespace mero {

void CheckHypertextLists(TCheckContext& ctx) {
  std::unordered_set<std::string> done;
  for (bool more = true; more;) {
    more = false;
    std::vector<std::string> names(ctx.included.begin(), ctx.included.end());
    names.push_back("GLOBAL");
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      const std::string list = ":" + name + ".HL";
      if (!done.insert(list).second || !LabelExists(list)) continue;
      more = true;
      ctx.MarkUsed(list);
      const int lines = CountLabelLines(list);
      for (int i = 1; i <= lines; ++i) {
        const std::string line = GetLabelLine(list, i);
        const std::size_t bar = line.find('|');
        const std::string target = bar == std::string::npos ? ":" + UpperCase(line) : line.substr(bar);
        if (Trim(line).empty()) continue;
        ctx.ComposeAt(target, ctx.sources.StoredPlace(list, i));
      }
    }
  }
}

void CheckWordLists(TCheckContext& ctx, const std::vector<std::string>& lists) {
  for (const std::string& list : lists) {
    std::string line;
    int n = 0;
    if (!StartLabel(list, line)) continue;
    std::vector<std::pair<std::string, int>> items;
    do {
      ++n;
      if (line.size() > 1 && line[0] == '@') items.emplace_back(line.substr(1), n);
    } while (ReadNextLine(line));
    for (const auto& [word, at] : items) {
      const std::string target = HypertextOf(word);
      const TPlace place = ctx.sources.StoredPlace(list, at);
      if (target.empty()) {
        ctx.report.Warning(place, "no hypertext phrase matches \"" + word + "\": choosing it shows \"No hypertext.\"");
      } else {
        ctx.ComposeAt(target, place);
      }
    }
  }
}

}  // namespace mero
