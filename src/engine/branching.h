// Branch assignment: fills in the next label and sub-question label of every
// response once the question block's responses are built.
#pragma once

#include <string>

namespace mero {

// Line 1 of the question's .NEXTQUESTION, .REPEAT and .SUBQUESTION tags.
struct BranchLists {
  std::string nextQuestion;
  std::string repeat;
  std::string subQuestion;
};

// Per-response assignment, sub-questions by name, defaults and tidying,
// over the current question context.
void AssignBranches(const BranchLists& lists);

}  // namespace mero
