// The pieces of answering a question that other engine files share: hint and
// give-up pages, the rule for the introduction's next label. RunQuestion
// itself is declared in present_label.h.
#pragma once

#include <string>

namespace mero {

// Sub-questions may nest this deep (a sub-question's response running
// another sub-question, and so on).
inline constexpr int kMaxSubQuestionDepth = 64;

// The next label after a response's feedback: :INTRO going to :RETURN goes
// to :Q1 instead; any other label is left as it is.
std::string NextAfterFeedback(const std::string& current, const std::string& next);

// "^THint" and the question's .HINT page; marks the hint as used.
void ShowHint();

// "^TGive Up" and the question's .GIVEUP page.
void ShowGiveUp();

}  // namespace mero
