// Warnings for the traps a question's rules hold, each saying what a run
// will do: ten numbers asked on an input line, choose-all questions that are
// never recorded, .HL read as a response, digit classes that need more
// digits at the end of an answer, option keys whose letter the desktop
// takes, .PROGRESSIVERESPONSE items that are plain text, list items beyond
// the responses, and .REPLACES values that change later questions too.
#pragma once

#include <string>
#include <vector>

#include "check/check_context.h"
#include "check/lesson_walk.h"

namespace mero {

// The fault of a question block the engine's parse raised, at its line.
void ReportParseFault(TCheckContext& ctx, const TPlace& fallback);

// The traps of one question as its first visit parsed it.
void CheckQuestionTraps(TCheckContext& ctx, const QuestionContext& q);

// Whether a run can reach the question's try limit (false without one): a
// choice question worth points refuses a button already tried, so it is
// asked again at most once for each response that asks it again.
bool TryLimitReachable(const QuestionContext& q);

// Option keys added from optionsLabel, key i from its stored line i.
void CheckOptionKeys(TCheckContext& ctx, const std::vector<TCheckedOptionKey>& keys,
                     const std::string& optionsLabel);

// A .PROGRESSIVERESPONSE line written in small letters, which a run shows
// in capitals.
void CheckProgressiveCase(TCheckContext& ctx, const std::string& question, const TPlace& place);

// One item of a .PROGRESSIVERESPONSE line.
void CheckProgressiveItem(TCheckContext& ctx, const std::string& item, const TPlace& place);

// The items of a question's .LIST picker against its responses.
void CheckListItems(TCheckContext& ctx, const QuestionContext& q, const TListPicker& picker,
                    const TPlace& place);

// .REPLACES and .UNIQUE values that captions or texts of other questions use.
// The tags free-response questions ignored (CheckQuestionTraps noted them)
// that no page includes either.
void ReportUnreadTags(TCheckContext& ctx);

void CheckVariableTags(TCheckContext& ctx, const std::vector<TSeenQuestion>& questions);

}  // namespace mero
