// The answers a run holds in the variable RESPONSE when it takes a response,
// for branches that name it (.NQ R<RESPONSE>): one per number, caption or
// number of the range, or none known when the student types the answer.
#pragma once

#include <string>
#include <vector>

#include "engine/question_context.h"

namespace mero {

// True when a branch text names the variable RESPONSE.
bool NamesResponse(const std::string& text);

// text with each <RESPONSE> replaced by answer, as a run composes it.
std::string WithResponse(const std::string& text, const std::string& answer);

// The values RESPONSE has when a run takes response i of q; false when they
// depend on text the student types (free responses, choose-all, lists, text
// pages), which no check can know.
bool ResponseAnswers(const QuestionContext& q, int i, std::vector<std::string>& answers);

}  // namespace mero
