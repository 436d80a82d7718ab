// What later checks need of a question as its first visit parsed it.
#pragma once

#include <string>
#include <vector>

#include "check/check_bridge.h"

namespace mero {

// Its label, the variable names its captions show and the option keys it added.
struct TSeenQuestion {
  std::string label;
  std::vector<std::string> captionNames;  // empty unless its buttons show captions
  std::vector<TCheckedOptionKey> keys;
  std::vector<std::string> variableTags;  // its .REPLACES and .UNIQUE labels, as listed
};

}  // namespace mero
