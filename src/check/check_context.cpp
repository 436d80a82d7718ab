// The shared part of a lesson check: composing as a run does while watching
// inclusions, and placing the faults the engine raises.
#include "check/check_context.h"

#include "check/visit_log.h"
#include "engine/lesson_error.h"
#include "exercise/label_store.h"
#include "exercise/page_composer.h"
#include "exercise/text_helpers.h"

namespace mero {

std::string TCheckContext::WithColon(std::string_view label) { return ":" + LabelKeyOf(label); }

bool TCheckContext::Exists(std::string_view label, TLabelId* id) {
  // The store's own lookup: the engine has mostly just made it for the same
  // name (a branch it resolved), so it is answered from the store's memory.
  TLabelRef ref;
  if (FindLabelRef(label, ref)) {
    if (id != nullptr) *id = sources.IdOfEntry(ref.file, ref.entry);
    return true;
  }
  LabelRefsWithPrefix(LabelKeyOf(label) + ".", tags_);
  if (tags_.empty()) return false;
  if (id != nullptr) *id = sources.IdOf(label);
  return true;
}

void TCheckContext::LogMark(TLabelId id, std::uint8_t flags) { log_->Mark(sources, id, flags); }

void TCheckContext::AddUnreadTag(const std::string& tag, const std::string& why) {
  if (log_ != nullptr) log_->Unread(tag, why);
  unreadTags.emplace_back(tag, why);
}

TPlace TCheckContext::PlaceOf(const TLineAt& at) const {
  if (at.place != nullptr) return *at.place;
  return at.line == 0 ? sources.LabelPlace(at.label) : sources.StoredPlace(at.label, at.line);
}

TTextPage& TCheckContext::ComposeAt(std::string_view line, const TLineAt& at, TLabelId lineId) {
  // A new page's state: no text, name or title (its storage is kept).
  page_.Clear();
  page_.SetName("");
  page_.SetTitle("");
  ComposeOnto(page_, line, at, lineId);
  return page_;
}

void TCheckContext::Included(const TInclusion& inclusion, std::string_view line, const TLineAt& at, TLabelId lineId) {
  const bool isLine = lineId != kNoLabel && inclusion.from.empty() && inclusion.name == line;
  const TLabelId id = isLine ? lineId : sources.IdOf(inclusion.name);
  if (log_ != nullptr) log_->IncludeOrder(sources, id);
  if (!Has(id, kIncluded)) includedOrder.push_back(id);
  const auto place = [&] {
    return inclusion.from.empty() ? PlaceOf(at) : sources.StoredPlace(inclusion.from, inclusion.line);
  };
  if (inclusion.found) {
    Mark(id, kIncluded | kUsed | kPageText);
    using TRefused = TInclusion::TRefused;
    if (inclusion.refused == TRefused::No) return;
    const std::string banner = inclusion.refused == TRefused::Itself    ? "includes itself."
                               : inclusion.refused == TRefused::TooDeep ? "is nested too deeply."
                                                                        : "not included: too many labels.";
    const std::string why = inclusion.refused == TRefused::Itself    ? "is included inside itself"
                            : inclusion.refused == TRefused::TooDeep ? "is nested too deeply here"
                                                                     : "is one inclusion too many for one line";
    report.Warning(place(), "label " + inclusion.name + " " + why + ": the page shows \"Label \"" + inclusion.name +
                                "\" " + banner + "\" in its place");
    return;
  }
  Mark(id, kIncluded);
  report.Error(place(), "label " + inclusion.name + " does not exist: the page shows \"Label \"" + inclusion.name +
                          "\" not found.\"");
}

void TCheckContext::ComposeOnto(TTextPage& page, std::string_view line, const TLineAt& at, TLabelId lineId) {
  // What the observer needs, behind one pointer (a function object that
  // small is kept without an allocation).
  struct TComposing {
    TCheckContext* ctx;
    std::string_view line;
    const TLineAt* at;
    TLabelId lineId;
  } composing{this, line, &at, lineId};
  SetInclusionObserver([state = &composing](const TInclusion& inclusion) {
    state->ctx->Included(inclusion, state->line, *state->at, state->lineId);
  });
  AddPageLine(page, line);
  SetInclusionObserver(nullptr);
}

void TCheckContext::ReportLessonFaultAt(const TPlace& place) {
  const TLessonFault& fault = LastLessonFault();
  report.Error(place, LessonErrorText(fault.message, fault.label, fault.detail));
}

void TCheckContext::ReportLessonFault(const TPlace& fallback, const std::string& advice) {
  const TLessonFault& fault = LastLessonFault();
  const std::string text = LessonErrorText(fault.message, fault.label, fault.detail) + advice;
  TPlace place = fallback;
  std::size_t file = 0;
  if (const TSourceLabel* label = sources.Find(fault.label, &file)) {
    place = sources.LabelPlace(fault.label);
    const std::string detail = UpperCase(Trim(fault.detail));
    // An empty line of .CHOICES is a line without its expression.
    const bool blank = detail.empty() && fault.label.ends_with(".CHOICES");
    for (const TSourceLine& line : label->stored) {
      if ((!detail.empty() || blank) && UpperCase(Trim(line.text)) == detail) {
        place.line = line.number;
        break;
      }
    }
  }
  report.Error(place, text);
}

}  // namespace mero
