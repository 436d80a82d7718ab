// Test set-up for the question engine: an exercise written to a temporary
// directory and opened through the real label store, the default variables,
// a fresh question context and the scripted front end.
#pragma once

#include <filesystem>
#include <string>

#include "engine/question_script_bridge.h"

namespace mero::question_test {

class QuestionHarness {
 public:
  QuestionHarness();
  ~QuestionHarness();

  // Writes text as the file name (lines separated by "\n") and opens it;
  // files open in the order of the calls.
  void Open(const std::string& text, const std::string& name = "LESSON.TXT");
  // Opens a fixture file of tests/fixtures/questions/.
  void OpenFixture(const std::string& name);

  // Runs labels from start as the lesson loop does, until :GOODBYE, an empty
  // label or :RETURN (or maxSteps steps). Each label run is logged as "@label".
  // Returns the label the run stopped at.
  std::string Run(const std::string& start, int maxSteps = 50);

  // Presents label and returns the dump of the question context.
  std::string Parse(const std::string& label);

  // Runs the block and returns the LessonError text it raised ("" for none).
  std::string RunExpectingError(const std::string& start);

  QuestionScriptBridge bridge;

 private:
  std::filesystem::path dir_;
};

}  // namespace mero::question_test
