// The record of one visit of the lesson walk, made ahead of the walk in a
// worker: every change the visit makes to what the walk keeps (labels
// marked, inclusions, hypertext lists loaded, findings, visits asked for,
// the question seen), in order, so that the walk can replay it in place of
// making the visit itself.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/check_report.h"
#include "check/label_sources.h"
#include "check/seen_question.h"
#include "engine/question_set.h"

namespace mero {

// An id numbered after the workers started, written by its name.
inline constexpr std::uint32_t kNamedId = 0xFFFFFFFEu;

enum class TVisitEvent : std::uint8_t {
  Mark,          // id, flags
  IncludeOrder,  // id: an inclusion asked for (the walk lists it when first asked)
  Load,          // label: its hypertext list loaded
  Finding,       // guard, key, severity, place, text
  Enqueue,       // label, id, set, sub, terminal, nests
  FirstBegin,    // what only the first visit of a label does, up to FirstEnd
  FirstEnd,
  Seen,          // the question seen (TSeenQuestion)
  WordList,      // label
  Unread,        // tag, why
  Superseded,    // label: a Load the same list loaded again later in the record replaces
};

// Which set of the walk a guarded finding is reported once by.
enum class TFindingGuard : std::uint8_t { None, Missing, Response };

// Writes events onto bytes. Ids the walk had when the workers started are
// written as numbers, those numbered since by name.
class TVisitLog {
 public:
  explicit TVisitLog(std::size_t knownIds) : knownIds_(knownIds) {}

  void Mark(const TLabelSources& sources, TLabelId id, std::uint8_t flags);
  void IncludeOrder(const TLabelSources& sources, TLabelId id);
  void Load(const std::string& label);
  // The next finding is reported once for key by the walk's guard set.
  void Guard(TFindingGuard guard, const std::string& key);
  void Finding(const TPlace& place, TSeverity severity, const std::string& text);
  void Enqueue(const TLabelSources& sources, const std::string& label, TLabelId id, const QuestionSet& set, bool sub,
               bool terminal, bool nests);
  // A replay may skip what lies between the two: loads and ways on are not
  // taken for repeated across them.
  void FirstBegin() { Section(TVisitEvent::FirstBegin); }
  void FirstEnd() { Section(TVisitEvent::FirstEnd); }
  void Seen(const TSeenQuestion& question);
  void WordList(const std::string& label);
  void Unread(const std::string& tag, const std::string& why);

  // A new record.
  void Clear() {
    bytes_.clear();
    guard_ = TFindingGuard::None;
    loads_.clear();
    enqueued_.clear();
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  void Byte(TVisitEvent e) { bytes_.push_back(static_cast<char>(e)); }
  void Section(TVisitEvent e) {
    Byte(e);
    loads_.clear();
    enqueued_.clear();
  }
  void U8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  void U32(std::uint32_t v);
  void Str(std::string_view s);
  void Id(const TLabelSources& sources, TLabelId id);
  void Strings(const std::vector<std::string>& list);

  std::size_t knownIds_;
  std::string bytes_;
  TFindingGuard guard_ = TFindingGuard::None;
  std::string guardKey_;
  // The record's loads (label, where its event is), and the visits it asked
  // for outside sub-lessons (asking again changes nothing).
  std::vector<std::pair<std::string, std::size_t>> loads_;
  std::vector<std::string> enqueued_;
};

// Reads the events of one record back.
class TVisitReader {
 public:
  explicit TVisitReader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ >= bytes_.size(); }
  TVisitEvent Event() { return static_cast<TVisitEvent>(U8()); }

  std::uint8_t U8() { return static_cast<std::uint8_t>(bytes_[at_++]); }
  bool Bool() { return U8() != 0; }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes_.data() + at_, sizeof v);
    at_ += sizeof v;
    return v;
  }
  std::string Str();
  std::vector<std::string> Strings();
  // An id as written: sources numbers a name it has not seen yet.
  TLabelId Id(TLabelSources& sources) {
    const std::uint32_t id = U32();
    return id == kNamedId ? NamedId(sources) : id;
  }
  QuestionSet Set();
  TSeenQuestion Seen();

 private:
  TLabelId NamedId(TLabelSources& sources);

  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace mero
