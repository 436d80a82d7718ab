// What the parts of a lesson check share: the findings, the labels and the
// text lines behind them, the bridge that never waits, and what the check
// has seen of each label so far (used, composed as page text, included).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/check_bridge.h"
#include "check/check_report.h"
#include "check/label_sources.h"
#include "exercise/label_store.h"
#include "exercise/page_composer.h"
#include "exercise/text_page.h"

namespace mero {

class TVisitLog;

// Where a line given to the composer stands, for the findings about it: a
// place given outright, or the label line (line 0) or stored line `line` of
// a label, looked up only when there is a finding.
struct TLineAt {
  TLineAt(const TPlace& place) : place(&place) {}  // NOLINT: a place is a line's place
  static TLineAt Label(std::string_view label) { return TLineAt(label, 0); }
  static TLineAt Stored(std::string_view label, int line) { return TLineAt(label, line); }

  const TPlace* place = nullptr;
  std::string_view label;
  int line = 0;

 private:
  TLineAt(std::string_view label, int line) : label(label), line(line) {}
};

class TCheckContext {
 public:
  TCheckContext(TCheckReport& report, TLabelSources& sources, TCheckBridge& bridge)
      : report(report), sources(sources), bridge(bridge) {}

  TCheckReport& report;
  TLabelSources& sources;
  TCheckBridge& bridge;

  // What the check has seen of each label: used (a run shows, reads or
  // follows it), page text (its text is composed into pages), included (an
  // inclusion asked for it, found or not: the composer loads its .HL list),
  // presented (a run goes there and asks it).
  enum : std::uint8_t { kUsed = 1, kPageText = 2, kIncluded = 4, kPresented = 8 };
  // The included labels, in the order first asked for.
  std::vector<TLabelId> includedOrder;
  // Tags a free-response question ignores, each with the reason.
  std::vector<std::pair<std::string, std::string>> unreadTags;
  void AddUnreadTag(const std::string& tag, const std::string& why);

  // While set, what the check sees of labels is also written to log.
  void SetLog(TVisitLog* log) { log_ = log; }

  void Mark(TLabelId id, std::uint8_t flags) {
    if (log_ != nullptr) LogMark(id, flags);
    if (id >= flags_.size()) flags_.resize(sources.IdCount() > id ? sources.IdCount() : id + 1, 0);
    flags_[id] |= flags;
  }
  void Mark(std::string_view name, std::uint8_t flags) { Mark(sources.IdOf(name), flags); }
  void MarkUsed(std::string_view name) { Mark(name, kUsed); }
  bool Has(TLabelId id, std::uint8_t flag) const { return id < flags_.size() && (flags_[id] & flag) != 0; }
  bool Has(std::string_view name, std::uint8_t flag) const {
    TLabelId id = 0;
    return sources.FindId(name, id) && Has(id, flag);
  }
  bool Used(std::string_view name) const { return Has(name, kUsed); }

  // A label a branch may name: it exists, or it is a question with tags
  // only; id receives its id.
  bool Exists(std::string_view label, TLabelId* id = nullptr);

  // label as written with one leading colon, in capitals.
  static std::string WithColon(std::string_view label);

  // The place of a line given to the composer.
  TPlace PlaceOf(const TLineAt& at) const;

  // line composed onto a new page as a run composes it (not finished: the
  // caller may look at the title before FinishPage derives one). Included
  // labels become used page text; a missing one is an error at the stored
  // line that names it, or at `at` when the line itself names it.
  // A line that is a label's name may come with the label's id. The page is
  // the context's own: it lasts until the next ComposeAt.
  TTextPage& ComposeAt(std::string_view line, const TLineAt& at, TLabelId lineId = kNoLabel);
  // The same onto a page being built (several lines make one page).
  void ComposeOnto(TTextPage& page, std::string_view line, const TLineAt& at, TLabelId lineId = kNoLabel);

  // The fault of the last lesson error as the run would show it, at the
  // stored line of its label that is its detail, else at the label's line;
  // advice, when given, follows the run's own words.
  void ReportLessonFault(const TPlace& fallback, const std::string& advice = {});
  // The same at a place the caller knows (the line of the branch that raised it).
  void ReportLessonFaultAt(const TPlace& place);
  // A fatal end's reason at place.
  void ReportFatal(const TPlace& place, const std::string& reason) { report.Error(place, reason); }

 private:
  // An inclusion met while composing line.
  void Included(const TInclusion& inclusion, std::string_view line, const TLineAt& at, TLabelId lineId);

  void LogMark(TLabelId id, std::uint8_t flags);

  TVisitLog* log_ = nullptr;
  std::vector<std::uint8_t> flags_;  // by label id
  std::vector<TLabelRef> tags_;      // scratch
  TTextPage page_;                   // the page of ComposeAt
};

}  // namespace mero
