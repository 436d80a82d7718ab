// The pieces of answering a question that other engine files share: hint and
// give-up pages. RunQuestion itself is declared in present_label.h.
#pragma once

namespace mero {

// Sub-questions may nest this deep (a sub-question's response running
// another sub-question, and so on).
inline constexpr int kMaxSubQuestionDepth = 64;

// "^THint" and the question's .HINT page; marks the hint as used.
void ShowHint();

// "^TGive Up" and the question's .GIVEUP page.
void ShowGiveUp();

}  // namespace mero
