// The question set: a run of questions handed out one by one, in random or
// listed order, started by a set expression such as :R[Q1...Q5],Q9,3.
#pragma once

#include <cstdint>
#include <string>

namespace mero {

struct QuestionSet {
  std::uint8_t mode = 1;          // 1 = random order, 0 = listed order
  std::string remaining;          // labels still to hand out, separated by commas
  std::int16_t questionsLeft = 0; // questions the set still asks after the one just handed out
  std::string exitLabel;          // where the lesson goes when the set is over; empty = inactive
  bool cut = false;               // the expression listed more than the 255 characters remaining holds

  void Reset();
  bool Active() const { return !exitLabel.empty(); }
  bool operator==(const QuestionSet&) const = default;
};

// True for a text of the form :R[...] or :S[...] (longer than two characters).
bool IsSetExpression(const std::string& text);

// Reads a set expression into the current question set (reset first).
// Raises LessonError for a missing ']' or a range whose two ends differ in text.
void ReadSetExpression(const std::string& expression);

// Hands out the next label of the active set as described for ":QSET";
// returns the text to normalise (a label, the exit label or empty).
std::string NextSetLabel();

}  // namespace mero
