// Hypertext as a run loads it: the .HL list of every label a page includes
// (and :GLOBAL.HL), each target composed so that a missing definition label
// is an error at its list line, and the words of hypertext word lists that
// no phrase matches.
#pragma once

#include <string>
#include <vector>

#include "check/check_context.h"

namespace mero {

void CheckHypertextLists(TCheckContext& ctx);

// The items of the .LIST labels of hypertext questions.
void CheckWordLists(TCheckContext& ctx, const std::vector<std::string>& lists);

}  // namespace mero
