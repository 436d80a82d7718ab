// The tag-name rule of response tags.
#include "engine/tag_name_rule.h"

#include "exercise/text_helpers.h"

namespace mero {

// Splits a tag label at its first dot, then splits what follows at its first exclamation mark.
TagNameAndPoints TagNameRule(const std::string& tagLabel) {
  TagNameAndPoints result;
  const std::size_t dot = tagLabel.find('.');
  const std::string rest = dot == std::string::npos ? tagLabel : tagLabel.substr(dot + 1);
  const std::size_t bang = rest.find('!');
  if (bang == std::string::npos) {
    result.name = rest;
    return result;
  }
  result.name = rest.substr(0, bang);
  // With nothing after the mark, as in :Q1.A!, bang + 1 equals the size and the points are 10.
  result.points = bang + 1 == rest.size() ? std::int16_t{10} : StrToNum(rest.substr(bang + 1));
  return result;
}

}  // namespace mero
