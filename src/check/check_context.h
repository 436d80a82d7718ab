// What the parts of a lesson check share: the findings, the text lines
// behind the labels, the bridge that never waits, and what the check has
// seen of the lesson so far (labels used, labels composed as page text).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "check/check_bridge.h"
#include "check/check_report.h"
#include "check/label_sources.h"
#include "exercise/text_page.h"

namespace mero {

class TCheckContext {
 public:
  TCheckContext(TCheckReport& report, TLabelSources& sources, TCheckBridge& bridge)
      : report(report), sources(sources), bridge(bridge) {}

  TCheckReport& report;
  TLabelSources& sources;
  TCheckBridge& bridge;

  // What the check has seen of each label (keys: capitals, no colon): used
  // (a run shows, reads or follows it), page text (its text is composed into
  // pages), included (an inclusion asked for it, found or not: the composer
  // loads its .HL list).
  enum : std::uint8_t { kUsed = 1, kPageText = 2, kIncluded = 4 };
  std::unordered_map<std::string, std::uint8_t> seen;
  std::vector<std::string> includedOrder;  // the included names, in the order first asked for

  void MarkUsed(const std::string& name) { seen[LabelKeyOf(name)] |= kUsed; }
  bool Used(const std::string& key) const { return Has(key, kUsed); }
  bool Has(const std::string& key, std::uint8_t flag) const {
    const auto it = seen.find(key);
    return it != seen.end() && (it->second & flag) != 0;
  }

  // A label a branch may name: it exists, or it is a question with tags only.
  static bool Exists(const std::string& label);

  // label as written with one leading colon, in capitals.
  static std::string WithColon(const std::string& label);

  // line composed onto a new page as a run composes it (not finished: the
  // caller may look at the title before FinishPage derives one). Included labels become used page text; a missing one
  // is an error at the stored line that names it, or at `at` when the line
  // itself names it.
  std::unique_ptr<TTextPage> ComposeAt(const std::string& line, const TPlace& at);
  // The same onto a page being built (several lines make one page).
  void ComposeOnto(TTextPage& page, const std::string& line, const TPlace& at);

  // The fault of the last lesson error as the run would show it, at the
  // stored line of its label that is its detail, else at the label's line.
  void ReportLessonFault(const TPlace& fallback);
  // The same at a place the caller knows (the line of the branch that raised it).
  void ReportLessonFaultAt(const TPlace& place);
  // A fatal end's reason at place.
  void ReportFatal(const TPlace& place, const std::string& reason) { report.Error(place, reason); }
};

}  // namespace mero
