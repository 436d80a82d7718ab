// Following a lesson the way runs can go: from the front matter and :INTRO
// through every next label, response branch, question set, sub-question,
// option key and try limit, each label presented and its question block
// read by the engine's own parse. Faults a run would meet are errors;
// targets that do not exist are errors at the line that names them.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "check/check_context.h"
#include "check/name_table.h"
#include "check/seen_question.h"
#include "check/sub_nesting.h"
#include "check/visit_workers.h"
#include "engine/question_context.h"

namespace mero {

// Where a branch was written, looked up only when a finding names it: stored
// line `line` of the question's tag (the last of `tags` that a run reads),
// else the question's label line.
struct TBranchSource {
  std::string_view question;
  const char* tags[2] = {nullptr, nullptr};
  int line = 1;
};

class TLessonWalk {
 public:
  explicit TLessonWalk(TCheckContext& ctx) : ctx_(ctx) {}

  // A lesson: the front matter, every way from :INTRO, and :GOODBYE.
  void Lesson();
  // Exercises without :INTRO (system exercises, parts of a lesson): every
  // named label presented on its own, as a sub-lesson would.
  void Library(const std::vector<std::string>& labels);

  // Questions in the order they were first reached.
  const std::vector<TSeenQuestion>& Questions() const { return questions_; }
  // The .LIST labels of hypertext questions reached.
  const std::vector<std::string>& WordLists() const { return wordLists_; }

 private:
  struct TVisit {
    std::string label;  // with its colon, as the branch gives it (capitals, mostly)
    TLabelId id = 0;    // the label's
    // The label as spelled: its id when spelled as the label's name in
    // capitals, else a number of the spelling's own (at kSpelling and up).
    std::uint32_t spelling = 0;
    QuestionSet set;
    bool sub = false;       // inside a sub-lesson: :RETURN goes back
    bool terminal = false;  // :GOODBYE at the end of the lesson: next labels unused
    std::uint64_t key = 0;  // spelling, set state and level, given by Enqueue
  };
  static constexpr std::uint32_t kSpelling = 0x80000000u;

  TVisit MakeVisit(const std::string& label, const QuestionSet& set, bool sub, bool terminal,
                   TLabelId id = kNoLabel);
  // The visit's key: its spelling, set state and level.
  void Key(TVisit& visit);
  // The id of a tag label of the question visited (":Q1.Y!"), or kNoLabel.
  TLabelId TagId(std::string_view label) const;
  std::int32_t& Parsed(const TVisit& v);

  // nests: the visit is a response's sub-question of the visit being made.
  void Enqueue(TVisit visit, bool nests = false);
  void Drain();
  void ReportNesting();
  void Visit(const TVisit& v);
  // A large lesson: its labels' visits made ahead by workers, when nothing a
  // visit changes is read by a later one (no .REPLACES or .UNIQUE).
  void VisitAhead();
  // The visits of the labels each set the lesson writes asks.
  void AheadSetCandidates(std::vector<TVisitCandidate>& candidates);
  // The number of the set among those visited ahead in: -1 for none, -2 for
  // one not among them.
  std::int32_t AheadSet(const QuestionSet& set) const;
  static std::string AheadSetKey(const QuestionSet& set);
  // The labels a set asks, as a run hands them out.
  static std::vector<std::string> AskedLabels(const QuestionSet& set);
  // In a worker: the first visit of the candidate, written to log.
  bool VisitInto(const TVisitCandidate& candidate, TVisitLog& log);
  // The visit v made from its record.
  void Replay(const TVisit& v, std::string_view record);
  void ShowFeedback(const QuestionContext& q);
  void FollowResponses(const QuestionContext& q, const TVisit& v);
  void Restore(const TVisit& v);
  std::vector<std::string> ByAnswer(const QuestionContext& q, int i, const std::string& text,
                                    const TBranchSource& source);
  bool FollowNext(const std::string& text, const TVisit& v, const TBranchSource& source);
  bool FollowSet(const QuestionSet& set, const TVisit& v, bool written);
  // reportMissing: a label that does not exist is an error at source.
  bool Target(const std::string& label, const QuestionSet& set, const TVisit& v, const TBranchSource& source,
              bool reportMissing = true);
  void FollowSub(const std::string& label, const TBranchSource& source, bool nests);
  void FrontMatter();
  std::string SourceTag(const TBranchSource& source) const;
  TPlace TagPlace(const TBranchSource& source) const;
  bool WritesReturn(const TBranchSource& source) const;
  std::string BarsInstead(const std::string& label, const TBranchSource& source) const;
  std::string NoWayOn(const std::string& label, const TBranchSource& source) const;
  std::uint32_t SetState(const QuestionSet& set);

  TCheckContext& ctx_;
  TVisitLog* log_ = nullptr;                 // in a worker: where visits are written
  std::unique_ptr<TVisitRecords> records_;  // the visits made ahead
  std::vector<QuestionSet> aheadSets_;      // the sets they were made in
  std::unordered_map<std::string, std::int32_t> aheadSetNumbers_;  // by AheadSetKey
  bool library_ = false;  // walking an exercise without :INTRO
  std::unordered_set<std::string> missing_;  // the missing targets reported, by place
  std::unordered_set<std::string> responseWarned_;  // questions whose typed-answer branches were warned about
  std::deque<TVisit> queue_;
  // The visits made: by label spelling, a bit for each level, outside sets;
  // spelling, set state and level of the others.
  std::vector<std::uint8_t> plainVisits_;
  TKeySet visited_;
  std::unordered_map<std::string, std::uint32_t> setStates_;  // exit label and remaining labels
  QuestionSet lastSet_;             // the set state asked for last
  std::uint32_t lastSetState_ = 0;  // and its number
  std::unordered_map<std::string, std::uint32_t> spellings_;  // labels not spelled as their names
  // By spelling: the visit's place in questions_, or -1.
  std::vector<std::int32_t> parsed_;
  std::vector<std::int32_t> parsedSpellings_;
  TSubNesting nesting_;
  std::vector<TSeenQuestion> questions_;
  std::vector<std::string> wordLists_;
  std::vector<TLabelRef> tags_;                        // scratch
  // The tags of the question visited: their names and ids.
  std::vector<std::pair<std::string_view, TLabelId>> tagIds_;
};

}  // namespace mero
