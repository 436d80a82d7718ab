// Visit records written by workers and read back by the walk.
#include "check/visit_log.h"

#include <cstring>

namespace mero {


void TVisitLog::U32(std::uint32_t v) {
  char bytes[4];
  std::memcpy(bytes, &v, sizeof bytes);  // read back by the same process's copy
  bytes_.append(bytes, sizeof bytes);
}

// The length goes first, so the text may hold any byte, zero included: "abc" takes 4 + 3 = 7
// bytes.
void TVisitLog::Str(std::string_view s) {
  U32(static_cast<std::uint32_t>(s.size()));
  bytes_.append(s);
}

// A number given out after the workers started means nothing to the walk, so such an id travels as
// kNamedId and its name. With knownIds_ at 500, id 499 is written as a number and id 500 by name.
void TVisitLog::Id(const TLabelSources& sources, TLabelId id) {
  if (id == kNoLabel || id < knownIds_) {
    U32(id);
    return;
  }
  U32(kNamedId);
  Str(sources.NameOf(id));
}

void TVisitLog::Strings(const std::vector<std::string>& list) {
  U32(static_cast<std::uint32_t>(list.size()));
  for (const std::string& s : list) Str(s);
}

void TVisitLog::Mark(const TLabelSources& sources, TLabelId id, std::uint8_t flags) {
  Byte(TVisitEvent::Mark);
  Id(sources, id);
  U8(flags);
}

void TVisitLog::IncludeOrder(const TLabelSources& sources, TLabelId id) {
  Byte(TVisitEvent::IncludeOrder);
  Id(sources, id);
}

void TVisitLog::Load(const std::string& label) {
  // Loading a list makes its entries the newest: of the loads of one list in
  // a record only the last counts.
  for (auto& [loaded, at] : loads_) {
    if (loaded != label) continue;
    // Only the event byte changes. The label stays behind it, so a reader still has to read past
    // that string, and the offsets kept for other loads remain right.
    bytes_[at] = static_cast<char>(TVisitEvent::Superseded);
    // at refers into loads_, so a third load of this list will supersede the event written here.
    at = bytes_.size();
    Byte(TVisitEvent::Load);
    Str(label);
    return;
  }
  loads_.emplace_back(label, bytes_.size());
  Byte(TVisitEvent::Load);
  Str(label);
}

void TVisitLog::Guard(TFindingGuard guard, const std::string& key) {
  guard_ = guard;
  guardKey_ = key;
}

void TVisitLog::Finding(const TPlace& place, TSeverity severity, const std::string& text) {
  Byte(TVisitEvent::Finding);
  U8(static_cast<std::uint8_t>(guard_));
  // The key is present only under a guard, so a reader must test the guard byte before it reads a
  // string.
  if (guard_ != TFindingGuard::None) Str(guardKey_);
  // A guard covers one finding; the next is unguarded unless Guard is called again.
  guard_ = TFindingGuard::None;
  U8(severity == TSeverity::Error ? 1 : 0);
  Str(place.path);
  U32(static_cast<std::uint32_t>(place.line));
  Str(text);
}

void TVisitLog::Enqueue(const TLabelSources& sources, const std::string& label, TLabelId id, const QuestionSet& set,
                        bool sub, bool terminal, bool nests) {
  const std::size_t start = bytes_.size();
  Byte(TVisitEvent::Enqueue);
  Str(label);
  Id(sources, id);
  U8(set.mode);
  Str(set.remaining);
  // A negative count survives the trip: -1 is written as 65535, and TVisitReader::Set casts it
  // back to -1.
  U32(static_cast<std::uint32_t>(static_cast<std::uint16_t>(set.questionsLeft)));
  Str(set.exitLabel);
  U8(set.cut ? 1 : 0);
  U8(sub ? 1 : 0);
  U8(terminal ? 1 : 0);
  U8(nests ? 1 : 0);
  // Inside a sub-lesson each way on counts for the nesting of sub-questions.
  if (sub) return;
  // The encoded event itself is the comparison key, so two requests are equal only when every
  // field written matches.
  std::string asked = bytes_.substr(start);
  for (const std::string& earlier : enqueued_) {
    if (earlier == asked) {
      // Takes the repeated event off again; nothing was written after it, so earlier offsets still
      // hold.
      bytes_.resize(start);
      return;
    }
  }
  enqueued_.push_back(std::move(asked));
}

void TVisitLog::Seen(const TSeenQuestion& question) {
  Byte(TVisitEvent::Seen);
  Str(question.label);
  Strings(question.captionNames);
  U32(static_cast<std::uint32_t>(question.keys.size()));
  for (const TCheckedOptionKey& key : question.keys) {
    Str(key.title);
    Str(key.action);
    U8(key.runsSubLesson ? 1 : 0);
  }
  Strings(question.variableTags);
}

void TVisitLog::WordList(const std::string& label) {
  Byte(TVisitEvent::WordList);
  Str(label);
}

void TVisitLog::Unread(const std::string& tag, const std::string& why) {
  Byte(TVisitEvent::Unread);
  Str(tag);
  Str(why);
}

// The bytes carry no field types, so reads must come in exactly the order of the writes.
std::string TVisitReader::Str() {
  const std::uint32_t n = U32();
  std::string s(bytes_.data() + at_, n);
  at_ += n;
  return s;
}

std::vector<std::string> TVisitReader::Strings() {
  std::vector<std::string> list(U32());
  for (std::string& s : list) s = Str();
  return list;
}

TLabelId TVisitReader::NamedId(TLabelSources& sources) { return sources.IdOf(Str()); }

// Matches the middle of an Enqueue event: the label and id must be read before it, the three flags
// after.
QuestionSet TVisitReader::Set() {
  QuestionSet set;
  set.mode = U8();
  set.remaining = Str();
  set.questionsLeft = static_cast<std::int16_t>(static_cast<std::uint16_t>(U32()));
  set.exitLabel = Str();
  set.cut = Bool();
  return set;
}

TSeenQuestion TVisitReader::Seen() {
  TSeenQuestion q;
  q.label = Str();
  q.captionNames = Strings();
  // The count precedes the keys, so the list gets its size before they are filled in place.
  q.keys.resize(U32());
  for (TCheckedOptionKey& key : q.keys) {
    key.title = Str();
    key.action = Str();
    key.runsSubLesson = Bool();
  }
  q.variableTags = Strings();
  return q;
}

}  // namespace mero
