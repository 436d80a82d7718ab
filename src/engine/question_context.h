// All per-question state of the engine: the question kind, the response table
// of 20 entries, flags, lists and the question set. Copied whole around
// sub-lessons, so it is a plain value type.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/question_set.h"

namespace mero {

enum class QuestionKind : std::uint8_t {
  None = 0,          // only after a reset
  TextPage = 1,      // no responses
  Choice = 2,        // response tags, no .CHOICES, no .NUMCHOICES
  FreeResponse = 3,  // .CHOICES
  Number = 4,        // .NUMCHOICES with response tags
  OpenNumber = 5,    // .NUMCHOICES without response tags
  ChooseAll = 6,     // .CHOICES with .NUMCHOICES, or .NUMCHOICES with .SHOWCHOICES
};

inline constexpr int kMaxResponses = 20;
inline constexpr std::size_t kListMax = 80;       // picked, skipped and progressive lists
inline constexpr std::size_t kLimitLabelMax = 40;

struct ResponseEntry {
  bool tried = false;
  std::int16_t points = 0;
  std::string tagName;           // e.g. "A", "Y", "10"
  std::string tagLabel;          // e.g. ":Q1.A!"; its text is the feedback
  std::string nextLabel;         // where the lesson goes after this response
  std::string subQuestionLabel;  // run as a sub-lesson after the feedback

  // As a new entry, the strings cleared in place.
  void Clear() {
    tried = false;
    points = 0;
    tagName.clear();
    tagLabel.clear();
    nextLabel.clear();
    subQuestionLabel.clear();
  }
  bool operator==(const ResponseEntry&) const = default;
};

struct QuestionContext {
  std::string currentLabel;
  QuestionKind kind = QuestionKind::None;
  std::int16_t maxTries = 3;       // set only by .MAXTRIES; kept from question to question
  std::int16_t tryCounter = 0;
  std::int8_t answerNumber = 0;    // response the last answer was judged to be, 0 = none
  std::uint8_t responseCount = 0;  // 0 to 20
  std::int16_t questionPoints = 0;
  std::int16_t low = 0;            // number range from .NUMCHOICES
  std::int16_t high = 0;

  // Flags, cleared at the start of every scan.
  bool report = false;
  bool giveUpText = false;
  bool hintText = false;
  bool list = false;
  bool hypertext = false;
  bool help = false;
  bool noMatchText = false;
  bool endText = false;
  bool print = false;
  bool showChoices = false;
  bool moreText = false;
  bool limitMessage = false;
  // Answer flags, set while the question is answered.
  bool hintUsed = false;
  bool gaveUp = false;

  QuestionSet questionSet;
  std::string pickedList;       // tag labels of choose-all feedback for ticked choices
  std::string skippedList;      // tag labels of choose-all feedback for unticked choices
  std::string progressiveList;  // from .PROGRESSIVERESPONSE, at most 80 characters
  std::int16_t limitTries = 0;
  std::string limitLabel;       // at most 40 characters
  std::array<ResponseEntry, kMaxResponses> responses;  // responses[0] is response 1
  std::string captionList;      // captions of the responses, in response order
  std::string unreadTags;       // tag labels a free-response question ignores (no reserved tag, no .CHOICES line), '|' between

  // The state at the start of a run and of every sub-lesson: as a new
  // context (the strings keep their buffers).
  void Reset();
  bool operator==(const QuestionContext&) const = default;

  // Response n, 1-based (1 to 20).
  ResponseEntry& Response(int n) { return responses[static_cast<std::size_t>(n - 1)]; }
  const ResponseEntry& Response(int n) const { return responses[static_cast<std::size_t>(n - 1)]; }
};

// The one question context of the run (the lesson loop resets it at the start
// of a run; RunSubLesson copies it aside, resets it and copies it back).
QuestionContext& CurrentQuestion();

// Maximum points from .MAXPOINTS; reset to 0 at the start of a run.
std::int16_t MaximumPoints();
void SetMaximumPoints(std::int16_t points);

// Resets the context and the maximum points: the start of a run.
void ResetQuestionEngine();

// Test dump of a context: kind, points, counters, flags, lists, then one line
// per response ("n name points tagLabel -> next / sub").
std::string DumpQuestionContext(const QuestionContext& q);

}  // namespace mero
