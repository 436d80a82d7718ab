// The walk's visits made ahead: which labels workers visit (those outside
// sets, and those each set the lesson writes asks), what a worker records
// of a visit, and the replay of a record in the walk's own order.
#include <string>

#include "check/lesson_walk.h"
#include "check/visit_log.h"
#include "engine/question_context.h"
#include "engine/question_set.h"
#include "exercise/hypertext.h"
#include "exercise/label_store.h"
#include "exercise/text_helpers.h"
#include "services/program_end.h"

namespace mero {

namespace {

// Calls see with each stored line of label id: from the text read for line
// numbers when the check has it (the lines the compile stored), else from
// the label store. These lines only choose what to visit ahead.
template <class See>
void ForEachLine(const TLabelSources& sources, TLabelId id, See see) {
  if (const TSourceLabel* label = sources.SourceOf(id)) {
    for (const TSourceLine& line : label->stored) see(std::string(line.text));
    return;
  }
  const std::string name = ":" + std::string(sources.NameOf(id));
  for (int n = 1, lines = CountLabelLines(name); n <= lines; ++n) see(GetLabelLine(name, n));
}

}  // namespace

std::int32_t TLessonWalk::AheadSet(const QuestionSet& set) const {
  if (set == QuestionSet{}) return -1;
  const auto found = aheadSetNumbers_.find(AheadSetKey(set));
  return found == aheadSetNumbers_.end() || !(aheadSets_[static_cast<std::size_t>(found->second)] == set)
             ? -2  // a set no visit was made ahead in
             : found->second;
}

std::string TLessonWalk::AheadSetKey(const QuestionSet& set) {
  return set.exitLabel + '\n' + set.remaining + '\n' + std::to_string(set.questionsLeft) + '\n' +
         static_cast<char>('0' + set.mode) + (set.cut ? "c" : "");
}

void TLessonWalk::AheadSetCandidates(std::vector<TVisitCandidate>& candidates) {
  const TLabelSources& sources = ctx_.sources;
  for (TLabelId id = 0; id < sources.StoreIdCount(); ++id) {
    const std::string_view name = sources.NameOf(id);
    if (!sources.IsFirstOfName(id) || !(name.ends_with(".NQ") || name.ends_with(".NEXTQUESTION"))) continue;
    // The sets its lines write, read as a run reads the branch to one (a
    // set read otherwise is met by no visit, and its visits are made then).
    const bool sub = name.find('-') != std::string_view::npos;
    ForEachLine(sources, id, [&](const std::string& line) {
      for (int i = 1; i <= ListCount(line); ++i) {
        std::string text = UpperCase(Trim(ListItem(line, i)));
        if (text.empty() || text[0] != ':') text.insert(0, ":");
        if (!IsSetExpression(text)) continue;
        QuestionSet set;
        try {
          CurrentQuestion().Reset();
          ReadSetExpression(text);
          set = CurrentQuestion().questionSet;
        } catch (const ProgramEnd&) {
          continue;
        }
        if (!set.Active() || AheadSet(set) != -2) continue;
        aheadSetNumbers_.emplace(AheadSetKey(set), static_cast<std::int32_t>(aheadSets_.size()));
        aheadSets_.push_back(set);
        for (const std::string& member : AskedLabels(set)) {
          TLabelId memberId = 0;
          if (sources.FindId(member, memberId) && memberId < sources.StoreIdCount()) {
            candidates.push_back(TVisitCandidate{memberId, sub, static_cast<std::int32_t>(aheadSets_.size() - 1)});
          }
        }
      }
    });
  }
  CurrentQuestion().Reset();
}

void TLessonWalk::VisitAhead() {
  const TLabelSources& sources = ctx_.sources;
  const int workers = VisitWorkers(sources.StoreIdCount());
  if (workers <= 0) return;
  for (TLabelId id = 0; id < sources.StoreIdCount(); ++id) {
    // What a visit sets (.REPLACES, .UNIQUE) is read by the visits after it:
    // those are made in the walk's order only.
    const std::string_view name = sources.NameOf(id);
    if (name.ends_with(".REPLACES") || name.ends_with(".UNIQUE")) return;
  }
  // The workers share what lookups would otherwise each build again.
  PrepareLabelLookups();
  std::vector<TVisitCandidate> candidates;
  AheadSetCandidates(candidates);
  // Labels asked in sets, and hypertext targets (shown as pages, never
  // asked), are mostly visited that way only.
  std::vector<bool> elsewhere(sources.StoreIdCount(), false);
  for (const TVisitCandidate& c : candidates) elsewhere[c.id] = true;
  for (TLabelId id = 0; id < sources.StoreIdCount(); ++id) {
    const std::string_view name = sources.NameOf(id);
    if (!sources.IsFirstOfName(id) || !name.ends_with(".HL")) continue;
    ForEachLine(sources, id, [&](const std::string& line) {
      const std::size_t bar = line.find("|:");
      TLabelId target = 0;
      if (bar != std::string::npos && sources.FindId(Trim(line.substr(bar + 1, line.find('|', bar + 1) - bar - 1)), target) &&
          target < elsewhere.size()) {
        elsewhere[target] = true;
      }
    });
  }
  for (TLabelId id = 0; id < sources.StoreIdCount(); ++id) {
    const std::string_view name = sources.NameOf(id);
    // Tags are read by their question's visit; sub-questions are visited
    // inside sub-lessons.
    if (sources.IsFirstOfName(id) && !elsewhere[id] && name.find('.') == std::string_view::npos) {
      candidates.push_back(TVisitCandidate{id, name.find('-') != std::string_view::npos});
    }
  }
  records_ = MakeVisitsAhead(candidates, workers, sources.IdCount(),
                             [this](const TVisitCandidate& c, TVisitLog& log) { return VisitInto(c, log); });
  if (records_ != nullptr) questions_.reserve(questions_.size() + records_->Count());
}

bool TLessonWalk::VisitInto(const TVisitCandidate& candidate, TVisitLog& log) {
  if (log_ == nullptr) {
    // The worker's first visit: from now on what it sees goes to the log.
    ctx_.SetLog(&log);
    ctx_.report.SetRecorder([&log](const TPlace& place, TSeverity severity, const std::string& text) {
      log.Finding(place, severity, text);
    });
    SetHypertextLoadObserver([&log](const std::string& label) { log.Load(label); });
    log_ = &log;
  }
  // Each visit is made as the walk's first visit of its label would be:
  // nothing it reports is taken for reported already.
  missing_.clear();
  responseWarned_.clear();
  const QuestionSet set = candidate.set >= 0 ? aheadSets_[static_cast<std::size_t>(candidate.set)] : QuestionSet{};
  TVisit v = MakeVisit(":" + std::string(ctx_.sources.NameOf(candidate.id)), set, candidate.sub, false, candidate.id);
  Key(v);
  // The same label taken again (asked in another set) records its first
  // visit again: the walk may meet this visit of it first, or only this one.
  Parsed(v) = -1;
  Visit(v);
  return true;
}

void TLessonWalk::Replay(const TVisit& v, std::string_view record) {
  nesting_.From(v.key, v.sub, v.label);
  TLabelSources& sources = ctx_.sources;
  TVisitReader r(record);
  // Inside what only a first visit does, for a label visited before.
  bool skipping = false;
  while (!r.AtEnd()) {
    switch (r.Event()) {
      case TVisitEvent::Mark: {
        const TLabelId id = r.Id(sources);
        const std::uint8_t flags = r.U8();
        if (!skipping) ctx_.Mark(id, flags);
        break;
      }
      case TVisitEvent::IncludeOrder: {
        const TLabelId id = r.Id(sources);
        if (!skipping && !ctx_.Has(id, TCheckContext::kIncluded)) ctx_.includedOrder.push_back(id);
        break;
      }
      case TVisitEvent::Load: {
        const std::string label = r.Str();
        if (!skipping) LoadHypertext(label);
        break;
      }
      case TVisitEvent::Finding: {
        const auto guard = static_cast<TFindingGuard>(r.U8());
        const std::string key = guard != TFindingGuard::None ? r.Str() : std::string();
        const bool error = r.Bool();
        TPlace place;
        place.path = r.Str();
        place.line = static_cast<int>(r.U32());
        const std::string text = r.Str();
        if (skipping) break;
        if (guard == TFindingGuard::Missing && !missing_.insert(key).second) break;
        if (guard == TFindingGuard::Response && !responseWarned_.insert(key).second) break;
        if (error) {
          ctx_.report.Error(place, text);
        } else {
          ctx_.report.Warning(place, text);
        }
        break;
      }
      case TVisitEvent::Enqueue: {
        const std::string label = r.Str();
        const TLabelId id = r.Id(sources);
        const QuestionSet set = r.Set();
        const bool sub = r.Bool();
        const bool terminal = r.Bool();
        const bool nests = r.Bool();
        if (!skipping) Enqueue(MakeVisit(label, set, sub, terminal, id), nests);
        break;
      }
      case TVisitEvent::FirstBegin:
        skipping = Parsed(v) >= 0;
        break;
      case TVisitEvent::FirstEnd:
        skipping = false;
        break;
      case TVisitEvent::Seen: {
        TSeenQuestion seen = r.Seen();
        if (!skipping) {
          Parsed(v) = static_cast<std::int32_t>(questions_.size());
          questions_.push_back(std::move(seen));
        }
        break;
      }
      case TVisitEvent::WordList: {
        const std::string label = r.Str();
        if (!skipping) wordLists_.push_back(label);
        break;
      }
      case TVisitEvent::Superseded:
        r.Str();
        break;
      case TVisitEvent::Unread: {
        const std::string tag = r.Str();
        const std::string why = r.Str();
        if (!skipping) ctx_.AddUnreadTag(tag, why);
        break;
      }
    }
  }
}

}  // namespace mero
