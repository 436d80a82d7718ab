// Shared set-up of the composer, variable and hypertext tests: the exercise
// tests/fixtures/composer/COMPOSE.TXT copied into a temporary directory and
// opened through the real label store, with empty variables and dictionary.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "exercise/hypertext.h"
#include "exercise/lesson_variables.h"
#include "exercise/text_helpers.h"
#include "label_store_fixture.h"

namespace mero::testing {

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(MERO_FIXTURES) + "/composer/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ComposerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartClean();
    ResetTextSwitches();
    ClearVariables();
    InitHypertext();
    dir.Write("COMPOSE.TXT", ReadFixture("COMPOSE.TXT"));
    ASSERT_TRUE(FindAndOpenExerciseFile(dir.Path("COMPOSE.TXT")));
  }
  void TearDown() override {
    ClearVariables();
    DoneHypertext();
    StopClean();
  }
  // Opens a second exercise written from text.
  void OpenText(const std::string& name, const std::string& text) {
    dir.Write(name, text);
    ASSERT_TRUE(FindAndOpenExerciseFile(dir.Path(name)));
  }
  ExerciseDir dir;
};

}  // namespace mero::testing
