// The .PET rewrite at the end of a run: SavePerformance over a file of n
// labels (three answer keys each) with a run that answered every label,
// against reading the same file and rewriting its bytes atomically by hand.
#pragma once

#include <string>

#include "measure.h"

namespace mero::goals {

struct PetFigures {
  long fileBytes = 0;
  TPair pair;
};

PetFigures MeasurePetRewrite(const std::string& dataDirectory, long labels, int rounds);

}  // namespace mero::goals
