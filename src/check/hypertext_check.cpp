// The hypertext lists of a lesson and the targets they name.
#include "check/hypertext_check.h"

#include <unordered_set>

#include "exercise/hypertext.h"
#include "exercise/label_store.h"
#include "exercise/text_helpers.h"

namespace mero {

namespace {

void CheckList(TCheckContext& ctx, const std::string& list, std::unordered_set<std::string>& done) {
  if (!ctx.sources.HasLabel(list) || !done.insert(list).second) return;
  ctx.MarkUsed(list);
  const int lines = CountLabelLines(list);
  for (int i = 1; i <= lines; ++i) {
    const std::string line = GetLabelLine(list, i);
    if (Trim(line).empty()) continue;
    const std::size_t bar = line.find('|');
    const std::string target = bar == std::string::npos ? ":" + UpperCase(line) : line.substr(bar);
    ctx.ComposeAt(target, TLineAt::Stored(list, i));
    if (bar == std::string::npos || line.compare(bar, 2, "|:") == 0) continue;
    // The text after the bar is shown as it is: a label's name without its
    // colon shows the name.
    const std::size_t next = line.find('|', bar + 1);
    const std::string shown = Trim(line.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1));
    if (!shown.empty() && shown[0] != ':' && LabelExists(shown)) {
      ctx.report.Warning(ctx.sources.StoredPlace(list, i),
                         "hypertext phrase \"" + Trim(line.substr(0, bar)) + "\" shows the text \"" + shown +
                             "\" itself, not the label :" + UpperCase(shown) + "; write |:" + shown);
    }
  }
}

}  // namespace

void CheckHypertextLists(TCheckContext& ctx) {
  // The labels whose .HL list exists, found by a look at every name.
  const TLabelSources& sources = ctx.sources;
  const std::size_t known = sources.IdCount();
  std::vector<bool> hasList(known, false);
  for (TLabelId id = 0; id < sources.StoreIdCount(); ++id) {
    const std::string_view name = sources.NameOf(id);
    TLabelId owner = 0;
    if (name.size() > 3 && name.ends_with(".HL") && sources.IsFirstOfName(id) &&
        sources.FindIdOfName(name.substr(0, name.size() - 3), owner)) {
      hasList[owner] = true;
    }
  }
  // Composing a target may include more labels, whose lists load too: the
  // names are taken in order while the list of them grows.
  std::unordered_set<std::string> done;
  CheckList(ctx, ":GLOBAL.HL", done);
  std::string list;
  for (std::size_t i = 0; i < ctx.includedOrder.size(); ++i) {
    const TLabelId id = ctx.includedOrder[i];
    if (id < known && !hasList[id]) continue;
    list.assign(1, ':').append(sources.NameOf(id)).append(".HL");
    CheckList(ctx, list, done);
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
