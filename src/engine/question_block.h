// The question block parse: reads the labels that extend a question's name
// (its response tags), decides the question kind and builds the response
// table, captions and branches in the current question context.
#pragma once

#include <cstdint>
#include <string>

namespace mero {

// Fills the current question context for label (already the current label).
// Raises LessonError for the faults of the block.
void ParseQuestionBlock(const std::string& label);

// Appends one response; the 21st raises LessonError.
void AddResponse(const std::string& tagLabel, const std::string& tagName, std::int16_t points);

// Line 1 of a tag's label with leading spaces removed, in capitals.
std::string TagLine1(const std::string& tagLabel);

}  // namespace mero
