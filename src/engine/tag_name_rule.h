// The tag-name rule: a tag label such as :Q1.A!5 gives the tag name A and
// the points 5 (10 for a bare !, 0 without one).
#pragma once

#include <cstdint>
#include <string>

namespace mero {

struct TagNameAndPoints {
  std::string name;
  std::int16_t points = 0;
};

TagNameAndPoints TagNameRule(const std::string& tagLabel);

}  // namespace mero
