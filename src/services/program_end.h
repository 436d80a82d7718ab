// The one exception type that ends the program: thrown by the fatal errors and
// by the normal end, caught in main, which shuts down and exits with its code.
#pragma once

#include <string>

namespace mero {

struct ProgramEnd {
  enum class Kind { Normal, Fatal, Notice };
  Kind kind = Kind::Normal;
  int exitCode = 0;       // 0 for the normal end, non-zero for every fatal end
  std::string message;    // the composed error or notice text (empty for the normal end)
  std::string reason;     // the message as given to the fatal end, without the box's
                          // contact and exercise lines
};

}  // namespace mero
