// The walk over a lesson: every label a run can reach, presented and parsed
// by the engine, and every way on from it followed once per question-set
// state and level (top or sub-lesson).
#include "check/lesson_walk.h"

#include <algorithm>

#include "check/page_traps.h"
#include "check/question_traps.h"
#include "check/response_answers.h"
#include "check/visit_log.h"
#include "engine/lesson_loop.h"
#include "engine/normalise_label.h"
#include "engine/question_block.h"
#include "engine/run_question.h"
#include "engine/variable_tags.h"
#include "exercise/hypertext.h"
#include "exercise/label_store.h"
#include "exercise/page_composer.h"
#include "exercise/text_helpers.h"
#include "services/program_end.h"

namespace mero {

namespace {

const char* const kFrontMatterLabels[] = {":EXERCISENAME", ":EXERCISEVERSION", ":TITLE",   ":TEXTFILES",
                                          ":CONCEPTS",     ":GLOBAL.HL",       ":INTRO",   ":GOODBYE",
                                          ":GLOBAL.OPTIONS"};

// How a run at the top of the lesson ends when a page has no way on.
const std::string kStopsForNoWayOn =
    "stops with \"TAVO expects another question or GOODBYE after this question.\"";

// The label a run presents for a text: capitals, one leading colon.
std::string AsLabel(const std::string& text) { return TCheckContext::WithColon(text); }

// Responses 1 to NextCount(q) are those whose next label a run can follow;
// 1 to ShownCount(q) those whose feedback and sub-questions it can show.
int NextCount(const QuestionContext& q) {
  const bool first = (q.list && q.hypertext) || q.kind == QuestionKind::TextPage ||
                     q.kind == QuestionKind::OpenNumber || q.showChoices;
  return first && q.responseCount > 1 ? 1 : q.responseCount;
}

int ShownCount(const QuestionContext& q) { return q.showChoices ? q.responseCount : NextCount(q); }

// The tag names whose variables a question's buttons show as captions.
std::vector<std::string> CaptionNames(const QuestionContext& q) {
  std::vector<std::string> names;
  if (q.kind != QuestionKind::Choice && q.kind != QuestionKind::Number && !(q.kind == QuestionKind::ChooseAll && q.showChoices))
    return names;
  for (int i = 1; i <= q.responseCount; ++i) names.push_back(q.Response(i).tagName);
  return names;
}

// A label's name after its colon.
std::string_view NameOf(const std::string& label) {
  return !label.empty() && label[0] == ':' ? std::string_view(label).substr(1) : std::string_view(label);
}

}  // namespace

// The tag a run reads of source's tags, or "".
std::string TLessonWalk::SourceTag(const TBranchSource& source) const {
  const std::string question(source.question);
  std::string found;
  for (const std::string& name : LabelNamesWithPrefix(question + ".")) {
    for (const char* tag : source.tags) {
      if (tag != nullptr && name == question + tag) found = name;  // the last one read wins
    }
  }
  return found;
}

TPlace TLessonWalk::TagPlace(const TBranchSource& source) const {
  const std::string found = SourceTag(source);
  if (found.empty()) return ctx_.sources.LabelPlace(std::string(source.question));
  return ctx_.sources.StoredPlace(found, source.line);
}

// True when source's line names RETURN itself (not a default that runs out).
bool TLessonWalk::WritesReturn(const TBranchSource& source) const {
  const std::string found = SourceTag(source);
  if (found.empty()) return false;
  const std::string line = UpperCase(GetLabelLine(found, source.line));
  for (int i = 1; i <= ListCount(line); ++i) {
    const std::string item = Trim(ListItem(line, i));
    if (item == "RETURN" || item == ":RETURN") return true;
  }
  return false;
}

std::uint32_t TLessonWalk::SetState(const QuestionSet& set) {
  if (set.exitLabel.empty() && set.remaining.empty()) return 0;
  // The targets of one set come one after the other with the same state.
  if (lastSetState_ != 0 && set.exitLabel == lastSet_.exitLabel && set.remaining == lastSet_.remaining) {
    return lastSetState_;
  }
  const auto added = setStates_.emplace(set.exitLabel + '\n' + set.remaining, setStates_.size() + 1);
  lastSet_.exitLabel = set.exitLabel;
  lastSet_.remaining = set.remaining;
  lastSetState_ = added.first->second;
  return lastSetState_;
}

TLessonWalk::TVisit TLessonWalk::MakeVisit(const std::string& label, const QuestionSet& set, bool sub, bool terminal,
                                           TLabelId id) {
  if (id == kNoLabel) id = ctx_.sources.IdOf(label);
  std::uint32_t spelling = id;
  const std::string_view name = ctx_.sources.NameOf(id);
  if (label.size() != name.size() + 1 || label[0] != ':' || std::string_view(label).substr(1) != name) {
    spelling = kSpelling + spellings_.emplace(label, static_cast<std::uint32_t>(spellings_.size())).first->second;
  }
  return TVisit{label, id, spelling, set, sub, terminal};
}

TLabelId TLessonWalk::TagId(std::string_view label) const {
  if (label.empty() || label[0] != ':') return kNoLabel;
  for (const auto& [name, id] : tagIds_) {
    if (name == label.substr(1)) return id;
  }
  return kNoLabel;
}

std::int32_t& TLessonWalk::Parsed(const TVisit& v) {
  std::vector<std::int32_t>& table = v.spelling >= kSpelling ? parsedSpellings_ : parsed_;
  const std::size_t at = v.spelling >= kSpelling ? v.spelling - kSpelling : v.spelling;
  if (at >= table.size()) {
    table.resize(std::max(at + 1, v.spelling >= kSpelling ? spellings_.size() : ctx_.sources.IdCount()), -1);
  }
  return table[at];
}

void TLessonWalk::Key(TVisit& visit) {
  const std::uint32_t state = SetState(visit.set);
  const unsigned level = (visit.sub ? 2u : 0u) | (visit.terminal ? 1u : 0u);
  visit.key = (static_cast<std::uint64_t>(visit.spelling) << 32) | (static_cast<std::uint64_t>(state) << 2) | level;
}

void TLessonWalk::Enqueue(TVisit visit, bool nests) {
  if (log_ != nullptr) {
    log_->Enqueue(ctx_.sources, visit.label, visit.id, visit.set, visit.sub, visit.terminal, nests);
    return;
  }
  Key(visit);
  const std::uint32_t state = static_cast<std::uint32_t>(visit.key) >> 2;
  const unsigned level = static_cast<unsigned>(visit.key) & 3u;
  if (visit.sub) nesting_.To(visit.key, true, nests, visit.label);
  if (state == 0 && visit.spelling < kSpelling) {
    // Most visits: a label spelled as its name, outside a set.
    if (visit.spelling >= plainVisits_.size()) {
      plainVisits_.resize(std::max<std::size_t>(visit.spelling + 1, ctx_.sources.IdCount()), 0);
    }
    const auto bit = static_cast<std::uint8_t>(1u << level);
    if ((plainVisits_[visit.spelling] & bit) != 0) return;
    plainVisits_[visit.spelling] |= bit;
  } else if (!visited_.Insert(visit.key)) {
    return;
  }
  queue_.push_back(std::move(visit));
}

void TLessonWalk::Drain() {
  while (!queue_.empty()) {
    const TVisit v = std::move(queue_.front());
    queue_.pop_front();
    // A visit made ahead stands for this one when it was made as this one
    // would be: the label as spelled by its name, at the same level, in the
    // same set or none, and not the end of the lesson.
    const std::string_view* record =
        records_ != nullptr && v.spelling < kSpelling && !v.terminal ? records_->Find(v.id, v.sub, AheadSet(v.set))
                                                                     : nullptr;
    if (record != nullptr) {
      Replay(v, *record);
    } else {
      Visit(v);
    }
  }
}

// The labels a set asks, as a run hands them out: in listed order only the
// first labels up to its count.
std::vector<std::string> TLessonWalk::AskedLabels(const QuestionSet& set) {
  std::vector<std::string> labels;
  if (set.questionsLeft <= 0) return labels;
  const int members = ListCount(set.remaining, ',');
  const int asked = set.mode == 0 ? std::min<int>(members, set.questionsLeft) : members;
  std::size_t start = 0;
  for (int i = 1; i <= asked; ++i) {
    // Item i of the list, as ListItem gives it.
    const std::size_t comma = std::min(set.remaining.find(',', start), set.remaining.size());
    const std::string_view item = std::string_view(set.remaining).substr(start, comma - start);
    labels.push_back(NormaliseLabel(ListItem(item, 1, ',')));
    start = comma + 1;
  }
  return labels;
}

void TLessonWalk::FrontMatter() {
  for (const char* label : kFrontMatterLabels) ctx_.MarkUsed(label);
  // The captions Yes, No, ... of the buttons, as a run starts with them.
  SetDefaultVariables();
  LoadHypertext(":GLOBAL.HL");
  std::string line;
  int n = 0;
  if (StartLabel(":title", line)) {
    do {
      ++n;
      ctx_.ComposeAt(line, TLineAt::Stored(":title", n));
    } while (ReadNextLine(line));
  }
  ctx_.bridge.optionKeys.clear();
  ctx_.bridge.AddOptionKeysFromLabel(":GLOBAL.OPTIONS");
  const std::vector<TCheckedOptionKey> keys = ctx_.bridge.optionKeys;
  CheckOptionKeys(ctx_, keys, ":GLOBAL.OPTIONS");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].action.empty()) continue;
    // A key without a procedure shows its action composed as a page.
    const TLineAt at = TLineAt::Stored(":GLOBAL.OPTIONS", static_cast<int>(i) + 1);
    CheckPageEnd(ctx_, ctx_.ComposeAt(keys[i].action, at), at, keys[i].action);
  }
}

void TLessonWalk::Lesson() {
  FrontMatter();
  VisitAhead();
  Enqueue(MakeVisit(":INTRO", {}, false, false));
  Enqueue(MakeVisit(":GOODBYE", {}, false, true));
  Drain();
  ReportNesting();
}

void TLessonWalk::Library(const std::vector<std::string>& labels) {
  library_ = true;
  for (const std::string& label : labels) Enqueue(MakeVisit(AsLabel(label), {}, true, false));
  Drain();
  ReportNesting();
}

void TLessonWalk::ReportNesting() {
  const std::string stops = "the run stops with \"Sub-questions are nested too deeply.\"";
  for (const TSubNesting::TProblem& p : nesting_.Problems(kMaxSubQuestionDepth)) {
    const TPlace place = TagPlace(TBranchSource{p.question, {".SQ", ".SUBQUESTION"}, 1});
    if (p.endless) {
      ctx_.report.Error(place, "the sub-question " + p.sub + " of " + p.question + " leads back into itself: each "
                                   "time the student answers the same way the sub-questions nest one level deeper, "
                                   "and past " + std::to_string(kMaxSubQuestionDepth) + " " + stops);
    } else {
      ctx_.report.Error(place, "the sub-question " + p.sub + " of " + p.question + " is nested " +
                                   std::to_string(p.depth) + " deep: past " + std::to_string(kMaxSubQuestionDepth) +
                                   " " + stops);
    }
  }
}

void TLessonWalk::Visit(const TVisit& v) {
  nesting_.From(v.key, v.sub, v.label);
  ctx_.Mark(v.id, TCheckContext::kUsed | TCheckContext::kPresented);
  // The question's tags first: the label store then answers the lookups of
  // its tags from this query.
  std::vector<std::string> variableTags;
  const std::string_view name = NameOf(v.label);
  LabelRefsWithPrefix(std::string(name) + ".", tags_);
  tagIds_.clear();
  for (const TLabelRef& tag : tags_) {
    const TLabelId id = ctx_.sources.IdOfEntry(tag.file, tag.entry);
    const std::string_view tagName = LabelEntryName(tag);
    ctx_.Mark(id, TCheckContext::kUsed);
    tagIds_.emplace_back(tagName, id);
    const std::string_view suffix = tagName.substr(name.size());
    if (suffix == ".REPLACES" || suffix == ".UNIQUE") variableTags.push_back(v.label + std::string(suffix));
  }
  QuestionContext& q = CurrentQuestion();
  q.Reset();
  q.questionSet = v.set;
  q.currentLabel = v.label;
  // A label spelled as its name has the variable tags its tags show.
  if (!variableTags.empty() || v.spelling >= kSpelling) ApplyVariableTags(v.label);
  const TLineAt here = TLineAt::Label(v.label);
  // A label spelled as its name exists when its id is one of the store's.
  const bool exists = v.spelling < kSpelling ? v.id < ctx_.sources.StoreIdCount() : LabelExists(v.label);
  if (exists) {
    CheckPageEnd(ctx_, ctx_.ComposeAt(v.label, here, v.id), here, v.label);
  }
  ctx_.bridge.optionKeys.clear();
  try {
    ParseQuestionBlock(v.label);
  } catch (const ProgramEnd&) {
    ReportParseFault(ctx_, ctx_.PlaceOf(here));
    return;
  }
  // What follows changes only the question's label and set (Restore puts
  // them back before each branch), so the parse is read where it lies.
  const QuestionContext& parsed = q;
  std::int32_t& seen = Parsed(v);
  if (seen < 0) {
    if (log_ != nullptr) log_->FirstBegin();
    seen = static_cast<std::int32_t>(questions_.size());
    questions_.push_back(TSeenQuestion{v.label, CaptionNames(parsed), ctx_.bridge.optionKeys, std::move(variableTags)});
    if (log_ != nullptr) log_->Seen(questions_.back());
    CheckQuestionTraps(ctx_, parsed);
    CheckOptionKeys(ctx_, questions_.back().keys, v.label + ".OPTIONS");
    ShowFeedback(parsed);
    if (log_ != nullptr) log_->FirstEnd();
  }
  FollowResponses(parsed, v);
}

void TLessonWalk::ShowFeedback(const QuestionContext& q) {
  const std::string& label = q.currentLabel;
  if (q.showChoices) {
    // The feedback of every choice on one page: ticked or not, then its text.
    TTextPage page;
    const TLineAt here = TLineAt::Label(label);
    for (int i = 1; i <= q.responseCount; ++i) {
      ctx_.ComposeOnto(page, ListItem(q.pickedList, i), here);
      ctx_.ComposeOnto(page, ListItem(q.skippedList, i), here);
      ctx_.ComposeOnto(page, q.Response(i).tagLabel, here);
    }
    CheckFeedbackPage(ctx_, page, label);
  }
  const std::string end = label + ".END";
  const TLineAt endAt = TLineAt::Label(end);
  for (int i = 1; i <= ShownCount(q) && !q.showChoices; ++i) {
    const ResponseEntry& r = q.Response(i);
    // A tag label exists when its name was listed; one whose first line is
    // blank shows no feedback page.
    const bool feedback = !r.tagLabel.empty() && !TrimLeft(GetLabelLine(r.tagLabel, 1)).empty();
    if (feedback) {
      CheckFeedbackPage(ctx_, ctx_.ComposeAt(r.tagLabel, TLineAt::Label(r.tagLabel), TagId(r.tagLabel)), r.tagLabel);
    }
    if (!q.endText || NormaliseLabel(r.nextLabel) == label) continue;
    // Leaving the question shows .END below the feedback, or on its own
    // page after a sub-question.
    const bool alone = !NormaliseLabel(r.subQuestionLabel).empty();
    const std::string text = (feedback && !alone ? r.tagLabel : std::string()) + "|/|" + end + "|";
    CheckDerivedTitle(ctx_, ctx_.ComposeAt(alone ? end : text, endAt, alone ? TagId(end) : kNoLabel), endAt,
                      feedback && !alone ? "the feedback page of " + r.tagLabel + " with " + end : "the page of " + end);
  }
  const std::pair<bool, const char*> pages[] = {
      {q.hintText, ".HINT"}, {q.giveUpText, ".GIVEUP"}, {q.noMatchText, ".NOMATCH"},
      {q.endText, ".END"},   {q.moreText, ".MORE"},     {q.limitMessage, ".LIMITMESSAGE"},
  };
  for (const auto& [on, suffix] : pages) {
    if (!on) continue;
    const std::string name = label + suffix;
    const TLineAt at = TLineAt::Label(name);
    if (suffix == std::string_view(".LIMITMESSAGE") && q.limitTries <= 0) {
      const bool limit = LabelExists(label + ".LIMITTRIES");
      ctx_.report.Warning(ctx_.sources.LabelPlace(name),
                          name + " is never shown: " +
                              (limit ? label + ".LIMITTRIES has no number of tries on its line 1"
                                     : label + " has no .LIMITTRIES") +
                              ", and a run shows it only when the tries reach the number on line 1 of .LIMITTRIES");
      continue;
    }
    TTextPage& page = ctx_.ComposeAt(name, at, TagId(name));
    CheckPageEnd(ctx_, page, at, name);
    // The hint and give-up pages get titles of their own, and .END is shown
    // with other pages (above).
    if (suffix == std::string_view(".NOMATCH")) CheckDerivedTitle(ctx_, page, at, "the feedback page of " + name);
    if (suffix == std::string_view(".MORE")) CheckDerivedTitle(ctx_, page, at, "the page of " + name);
    if (suffix == std::string_view(".LIMITMESSAGE")) {
      CheckDerivedTitle(ctx_, q.endText ? ctx_.ComposeAt(name + "|/|" + end, at) : page, at, "the page of " + name);
    }
  }
  if (!q.progressiveList.empty()) {
    const TPlace progressive = TagPlace(TBranchSource{label, {".PROGRESSIVERESPONSE"}, 1});
    CheckProgressiveCase(ctx_, label, progressive);
    for (int i = 1; i <= ListCount(q.progressiveList); ++i) {
      const std::string item = ListItem(q.progressiveList, i);
      CheckProgressiveItem(ctx_, item, progressive);
      CheckDerivedTitle(ctx_, ctx_.ComposeAt(item, progressive), progressive,
                        "the feedback page of .PROGRESSIVERESPONSE item " + std::to_string(i) + " (" + item + ")");
    }
  }
  if (q.list) {
    const std::string list = label + ".LIST";
    ctx_.Mark(list, TCheckContext::kUsed | TCheckContext::kPageText);
    SetInclusionObserver(nullptr);
    TListPicker picker;
    // The picker's lines are composed by the engine's own filling; its
    // inclusions are watched through a composition of each line.
    ctx_.bridge.FillPickerFromLabel(picker, list, !q.hypertext);
    std::string line;
    int n = 0;
    if (StartLabel(list, line)) {
      do {
        ++n;
        if (!line.empty() && line[0] != '@') ctx_.ComposeAt(line, TLineAt::Stored(list, n));
      } while (ReadNextLine(line));
    }
    CheckListItems(ctx_, q, picker, ctx_.sources.LabelPlace(list));
    if (q.hypertext) wordLists_.push_back(list);
    if (q.hypertext && log_ != nullptr) log_->WordList(list);
  }
}

// What the branch rules read of the question: its label (for LOOP) and its
// question set (a set expression replaces it).
void TLessonWalk::Restore(const TVisit& v) {
  QuestionContext& q = CurrentQuestion();
  q.currentLabel = v.label;
  q.questionSet = v.set;
}

void TLessonWalk::FollowResponses(const QuestionContext& q, const TVisit& v) {
  bool leadsOn = false;
  if (!v.terminal) {
    const TBranchSource source{v.label, {".NQ", ".NEXTQUESTION"}, 1};
    for (int i = 1; i <= NextCount(q); ++i) {
      const std::vector<std::string> nexts = ByAnswer(q, i, q.Response(i).nextLabel, source);
      leadsOn = leadsOn || nexts.empty();  // led on by the answer typed
      for (const std::string& next : nexts) {
        Restore(v);
        leadsOn = FollowNext(next, v, source) || leadsOn;
      }
    }
    if (TryLimitReachable(q)) {
      Restore(v);
      // Line 2 keeps the case it is written in, and a run looks the label up
      // in capitals; only GOODBYE and RETURN written in capitals end there.
      const std::string written = NormaliseLabel(q.limitLabel);
      const std::string upper = UpperCase(written);
      const std::string& limit = upper == ":GOODBYE" || upper == ":RETURN" ? written : upper;
      leadsOn = Target(limit, v.set, v, TBranchSource{v.label, {".LIMITTRIES"}, 2}) || leadsOn;
    }
  }
  const TBranchSource subSource{v.label, {".SQ", ".SUBQUESTION"}, 1};
  for (int i = 1; i <= ShownCount(q); ++i) {
    for (const std::string& text : ByAnswer(q, i, q.Response(i).subQuestionLabel, subSource)) {
      Restore(v);
      const std::string sub = NormaliseLabel(text);
      if (!sub.empty()) FollowSub(sub, subSource, true);
    }
  }
  const std::int32_t seen = Parsed(v);
  const std::vector<TCheckedOptionKey>* keys = seen < 0 ? nullptr : &questions_[static_cast<std::size_t>(seen)].keys;
  for (std::size_t k = 0; keys != nullptr && k < keys->size(); ++k) {
    const TCheckedOptionKey& key = (*keys)[k];
    if (key.runsSubLesson && !key.action.empty()) {
      FollowSub(UpperCase(key.action), TBranchSource{v.label, {".OPTIONS"}, static_cast<int>(k) + 1}, false);
    }
  }
  if (!leadsOn && !v.terminal && q.responseCount > 0 && NextCount(q) > 0) {
    ctx_.report.Warning(ctx_.sources.LabelPlace(v.label),
                        "no way on from " + v.label + ": every answer asks it again, so the student can "
                        "only leave with the Exit Program command");
  }
}

// The branch texts a run composes for response i: one per answer that
// takes it when the text names <RESPONSE>; none when that is typed text.
std::vector<std::string> TLessonWalk::ByAnswer(const QuestionContext& q, int i, const std::string& text,
                                               const TBranchSource& source) {
  if (!NamesResponse(text)) return {text};
  std::vector<std::string> answers;
  if (!ResponseAnswers(q, i, answers)) {
    if (responseWarned_.insert(q.currentLabel + '\n' + source.tags[0]).second) {
      if (log_ != nullptr) log_->Guard(TFindingGuard::Response, q.currentLabel + '\n' + source.tags[0]);
      ctx_.report.Warning(TagPlace(source),
                          "the branch " + text.substr(text[0] == ':' ? 1 : 0) + " depends on the answer the student types "
                              "(<RESPONSE>), which the check cannot know, so the labels it may lead to are not "
                              "followed; a branch can name labels by <RESPONSE> after choice and number questions");
    }
    return {};
  }
  std::vector<std::string> texts;
  for (const std::string& answer : answers) texts.push_back(WithResponse(text, answer));
  return texts;
}

bool TLessonWalk::FollowNext(const std::string& text, const TVisit& v, const TBranchSource& source) {
  if (IsSetExpression(text)) {
    try {
      ReadSetExpression(text);
    } catch (const ProgramEnd&) {
      ctx_.ReportLessonFaultAt(TagPlace(source));
      return true;
    }
    const QuestionSet& set = CurrentQuestion().questionSet;
    if (set.cut) {
      int kept = 0;
      std::string last;
      for (int i = 1; i <= ListCount(set.remaining, ','); ++i) {
        const std::string item = ListItem(set.remaining, i, ',');
        if (item.empty()) continue;
        ++kept;
        last = item;
      }
      ctx_.report.Warning(TagPlace(source),
                          "the set lists more labels than its 255 characters hold: a run keeps only the first " +
                              std::to_string(kept) + " (up to " + NormaliseLabel(last) + ", which may be cut short), so the " +
                              "rest are never asked; split it into smaller sets");
    }
    if (!set.Active()) {
      // Without an exit label the set never starts: the branch stays QSET.
      if (ctx_.Exists(":QSET")) return Target(":QSET", v.set, v, source);
      ctx_.report.Error(TagPlace(source),
                        "the set has no exit label (write it after the ], as in R[Q1...Q5],Q9), so it never starts: a "
                        "run goes to :QSET instead, which names no label, and " +
                            (v.sub ? std::string("the sub-lesson returns") : "the run " + kStopsForNoWayOn));
      return true;
    }
    return FollowSet(set, v, true);
  }
  if (text == ":QSET") {
    if (v.set.Active()) return FollowSet(v.set, v, false);
    ctx_.report.Error(TagPlace(source),
                      "a branch to QSET outside a question set names no label: " +
                          (v.sub ? std::string("the sub-lesson returns") : "the run " + kStopsForNoWayOn));
    return true;
  }
  return Target(NextAfterFeedback(v.label, NormaliseLabel(text)), v.set, v, source);
}

// written: v holds the set expression. A question inside the set hands its
// labels on too, but a typo among them is reported once, where the set was
// written, not again at every question the set asks.
bool TLessonWalk::FollowSet(const QuestionSet& set, const TVisit& v, bool written) {
  bool leadsOn = false;
  const TBranchSource source{v.label, {".NQ", ".NEXTQUESTION"}, 1};
  const int members = ListCount(set.remaining, ',');
  for (const std::string& label : AskedLabels(set)) leadsOn = Target(label, set, v, source, written) || leadsOn;
  if (set.questionsLeft > members) {
    // The set runs out of labels before its count: the branch after the
    // last one is empty, so the lesson finishes (a sub-lesson returns).
    if (written) {
      ctx_.report.Warning(TagPlace(source), "the set asks " + CountNoun(set.questionsLeft, "question") + " but lists " +
                                                CountNoun(members, "label") + ": after them the run " +
                                                (v.sub ? "returns from the sub-lesson" : "finishes the lesson") +
                                                " and never goes on to " + NormaliseLabel(set.exitLabel));
    }
    return true;
  }
  QuestionSet over;
  return Target(NormaliseLabel(set.exitLabel), over, v, source, written) || leadsOn;
}

// For a missing label of a list of labels written with commas or spaces
// between them ("Q2, Q3") that each exist: the same list with bars.
std::string TLessonWalk::BarsInstead(const std::string& label, const TBranchSource& source) const {
  const std::string_view tag = source.tags[0];
  if (tag != ".NQ" && tag != ".SQ") return {};
  std::vector<std::string> names;
  std::string name;
  for (const char c : std::string(NameOf(label)) + ' ') {
    if (c != ',' && c != ' ') {
      name += c;
    } else if (!name.empty()) {
      if (!ctx_.Exists(NormaliseLabel(name))) return {};
      names.push_back(name);
      name.clear();
    }
  }
  if (names.size() < 2) return {};
  std::string bars;
  for (const std::string& n : names) bars += (bars.empty() ? "" : "|") + n;
  return "; to give each answer its own label, separate the labels with bars: " + bars;
}

// Why a label at the top of the lesson has no way on, when the default next
// label, the one numbered one higher, is missing.
std::string TLessonWalk::NoWayOn(const std::string& label, const TBranchSource& source) const {
  std::string text;
  int number = 0;
  SplitTrailingNumber(label, text, number);
  const std::string tag = SourceTag(source);
  const std::string written = tag.empty() ? std::string() : Trim(GetLabelLine(tag, source.line));
  const std::string why = tag.empty()     ? std::string("it has no ") + source.tags[0]
                          : !written.empty() ? tag + " names no label for some of its answers"
                          : source.line > 1  ? "line " + NumToStr(source.line) + " of " + tag + " is empty"
                                             : tag + " is empty";
  return label + " has no way on: " + why + ", and there is no " + text + NumToStr(number + 1) +
         " (the label numbered one higher, where a run goes on without one), so the run " + kStopsForNoWayOn +
         "; write the next label under " + (tag.empty() ? label + source.tags[0] : tag) + " (GOODBYE ends the lesson)";
}

bool TLessonWalk::Target(const std::string& label, const QuestionSet& set, const TVisit& v,
                         const TBranchSource& source, bool reportMissing) {
  if (label.empty()) return true;  // the lesson finishes, or the sub-lesson returns
  if (label == ":RETURN") {
    if (!v.sub && WritesReturn(source)) {
      ctx_.report.Error(TagPlace(source), v.label + " goes on to RETURN at the top of the lesson, where there is no "
                                          "question to go back to: the run " + kStopsForNoWayOn);
    } else if (!v.sub) {
      ctx_.report.Error(ctx_.sources.LabelPlace(v.label), NoWayOn(v.label, source));
    }
    return true;
  }
  if (label == v.label) return false;  // asked again
  if (label == ":GOODBYE") {
    if (!v.sub) {
      Enqueue(MakeVisit(label, {}, false, true));
      return true;
    }
    // An exercise without :INTRO is walked as sub-lessons, although a
    // lesson that opens it may well run its labels at the top, and end there.
    if (library_) return true;
    ctx_.report.Warning(TagPlace(source), "GOODBYE does not end the lesson from a sub-lesson (" + v.label +
                                              " runs inside one here): the run shows the text of :GOODBYE as a page "
                                              "of the sub-lesson and then goes back to the question; write RETURN "
                                              "to go back without it");
  }
  TLabelId id = kNoLabel;
  if (!ctx_.Exists(label, &id)) {
    if (!reportMissing) return true;  // reported where the set was written
    // The label's page is empty, so it is not shown, and the run goes on
    // as from a text page: to its default next label.
    std::string then = " shows nothing for it";
    if (!set.Active()) {
      const std::string after = DefaultNextLabel(label);
      if (after != ":RETURN") {
        then += " and goes on to " + after;
        Target(after, set, v, source);
      } else {
        then = v.sub ? " shows nothing for it, and the sub-lesson returns" : " " + kStopsForNoWayOn;
      }
    }
    // A typo is one error at its line, although the question that holds it
    // may be reached both at the top and inside a sub-lesson.
    const TPlace place = TagPlace(source);
    const std::string once = place.path + '\n' + std::to_string(place.line) + '\n' + label;
    if (!missing_.insert(once).second) return true;
    if (log_ != nullptr) log_->Guard(TFindingGuard::Missing, once);
    // Spaces beside a bar or comma of a list belong to the label beside them.
    const bool spaced = (label.size() > 1 && label[1] == ' ') || label.back() == ' ';
    const std::string named = spaced ? "\"" + label + "\" (the spaces of the list belong to the label)" : label;
    ctx_.report.Error(place, named + " does not exist: a run that goes there" + then + BarsInstead(label, source));
    return true;
  }
  Enqueue(MakeVisit(label, set, v.sub, false, id));
  return true;
}

void TLessonWalk::FollowSub(const std::string& label, const TBranchSource& source, bool nests) {
  TLabelId id = kNoLabel;
  if (!ctx_.Exists(label, &id)) {
    // RETURN ends a sub-lesson only as the label it goes on to.
    const std::string none = AsLabel(label) == ":RETURN" ? "; write NONE for a response without a sub-question" : "";
    ctx_.report.Error(TagPlace(source), AsLabel(label) + " does not exist: the run shows nothing for the sub-lesson "
                                        "and goes on as if there were none" + BarsInstead(label, source) + none);
    return;
  }
  Enqueue(MakeVisit(AsLabel(label), {}, true, false, id), nests);
}

}  // namespace mero
