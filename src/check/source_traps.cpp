// Traps in the text of the checked files (characters code page 437 lacks
// among them), and the labels nothing reaches.
#include "check/source_traps.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

namespace mero {

namespace {

bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || (c >= 'a' && c <= 'z');
}

std::string PlaceText(const TPlace& place) { return place.path + ":" + std::to_string(place.line); }

}  // namespace

bool LooksLikeText(const std::string& labelName) { return labelName.empty() || !IsNameStart(labelName[0]); }

void CheckSourceLines(TCheckContext& ctx) {
  std::unordered_map<std::string, TPlace> first;
  for (const TSourceEntry& file : ctx.sources.Files()) {
    if (!file.source) continue;
    const TSourceFile& src = *file.source;
    std::string previous;
    for (const TSourceLabel& label : src.labels) {
      const TPlace here{src.path, label.line};
      if (!label.name.empty()) {
        const auto [at, added] = first.emplace(label.name, here);
        if (!added && file.checked) {
          ctx.report.Warning(here, "label :" + label.name + " is defined again: a run reads only the first one, at " +
                                       PlaceText(at->second));
        }
      }
      if (file.checked && LooksLikeText(label.name) && !previous.empty()) {
        if (label.name.empty()) {
          if (!label.stored.empty()) {
            ctx.report.Warning(here, "a line holding only ':' ends the text of :" + previous +
                                         ": the lines after it, up to the next label, are never shown");
          }
        } else {
          ctx.report.Warning(here, "this line starts with ':' and so opens a label, :" + label.name +
                                       "; the lines after it are no longer part of :" + previous +
                                       " (indent the line by a space to keep it as text)");
        }
      }
      if (!LooksLikeText(label.name)) previous = label.name;
    }
    if (!file.checked) continue;
    std::set<std::pair<long, char32_t>> seen;
    for (const TFallbackNote& note : src.fallbacks) {
      if (!seen.insert({note.line, note.character}).second) continue;
      ctx.report.Warning(TPlace{src.path, static_cast<int>(note.line)}, FallbackText(note));
    }
    for (int line : src.fullLines) {
      ctx.report.Warning(TPlace{src.path, line},
                         "the line reaches 255 characters: what follows the 255th character is dropped");
    }
  }
}

void CheckUnreached(TCheckContext& ctx) {
  std::unordered_set<std::string> reported;
  for (std::size_t f = 0; f < ctx.sources.Files().size(); ++f) {
    const TSourceEntry& file = ctx.sources.Files()[f];
    if (!file.checked || !file.source) continue;
    for (const TSourceLabel& label : file.source->labels) {
      if (LooksLikeText(label.name) || label.name[0] == '_' || ctx.Used(label.name)) continue;
      std::size_t at = 0;
      if (ctx.sources.Find(label.name, &at) != &label) continue;  // a later copy: reported as such
      const std::size_t dot = label.name.find('.');
      const std::string owner = dot == std::string::npos ? label.name : label.name.substr(0, dot);
      if (ctx.Used(owner)) {
        ctx.report.Warning(TPlace{file.source->path, label.line},
                           "no path of the lesson uses :" + label.name + " (" + ":" + owner +
                               " does not read a tag of this name)");
        continue;
      }
      if (!reported.insert(owner).second) continue;
      ctx.report.Warning(TPlace{file.source->path, label.line}, "no path from :INTRO reaches :" + owner);
    }
  }
}

}  // namespace mero
