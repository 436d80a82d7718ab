// The front matter of an exercise: identity, title line, default variables,
// title page, instructions offer, organisation page, registration and the
// global option keys.
#include "engine/front_matter.h"

#include "engine/bridge.h"
#include "engine/goodbye.h"
#include "engine/question_context.h"
#include "engine/record_hooks.h"
#include "engine/run_state.h"
#include "engine/variable_tags.h"
#include "engine/system_labels.h"
#include "services/fatal.h"
#include "exercise/hypertext.h"
#include "exercise/label_store.h"
#include "exercise/lesson_variables.h"

namespace mero {

namespace {

const std::string kTitleEnd = std::string("\r\r") + '\x03';

// StartLabel already delivers the first line, hence the loop that stores before it reads. When
// StartLabel fails the list is empty.
std::vector<std::string> LabelLines(const std::string& label) {
  std::vector<std::string> lines;
  std::string line;
  if (!StartLabel(label, line)) return lines;
  do {
    lines.push_back(line);
  } while (ReadNextLine(line));
  return lines;
}

}  // namespace

std::string ExerciseTitleLineFor(const std::string& name, const std::string& version) {
  return "Exercise: " + name + " (" + version + ")" + kTitleEnd;
}

std::string SystemTitleLine() {
  return std::string("MERO Authoring System ") + "KYT 3.4" + "(" + "09/19/94" + ")" + kTitleEnd;
}

TTitlePage BuildTitlePage(const std::vector<std::string>& lines) {
  TTitlePage page;
  page.texts.push_back("^C^V^B");
  std::size_t i = 0;
  for (; i < lines.size() && !lines[i].empty(); ++i) {
    page.texts.push_back(lines[i]);
    page.texts.push_back("/");
  }
  if (i < lines.size()) ++i;  // the empty line after the title lines
  if (i >= lines.size()) return page;
  const std::size_t last = lines.size() - 1;
  page.texts.push_back("^B|/by|/");
  int emptyLines = 0;
  for (std::size_t a = i; a < last; ++a) {
    page.texts.push_back("/" + lines[a]);
    if (lines[a].empty()) ++emptyLines;
  }
  page.texts.push_back("/");
  page.pluralAuthors = emptyLines > 1;
  page.texts.push_back("/Copyright (c) " + lines[last]);
  return page;
}

void ShowOpeningScreens(const std::string& titleLabel) {
  TBridge& bridge = Bridge();
  LoadHypertext(":GLOBAL.HL");
  const TTitlePage title = BuildTitlePage(LabelLines(titleLabel));
  for (const std::string& text : title.texts) bridge.AddText(text);
  if (title.pluralAuthors) {
    SetVariable("AUTHOR", "authors");
    SetVariable("AUTHOR'S", "authors'");
  }
  bridge.AddText(kTitleScreenLabel);
  if (RunState().instructionsAvailable) {
    bridge.OpenPage();
    bridge.AskChoice("", "~Enter~ to continue|Press ~I~ and Enter for Instructions", 1, "");
    bridge.RunPage();
    bridge.ClosePage();
    // Answer 2 is the second item of the bar list above, so the order of the items and this number
    // must change together.
    if (AnswerIndex() == 2) bridge.ShowPage(kInstructionsLabel);
  } else {
    bridge.ShowPage("");
  }
  bridge.ShowPage(kAboutLabel);
  if (TRecordKeeper* keeper = RecordKeeper()) keeper->RegisterStudents(RunState().exerciseName);
  bridge.AddOptionKeysFromLabel(":GLOBAL.OPTIONS");
}

void RunFrontMatter() {
  TRunState& rs = RunState();
  TBridge& bridge = Bridge();
  rs.recording = true;
  ResetQuestionEngine();
  // The cut to eight characters comes first, so the title line, the record keeper and the student
  // registration all get the same short name: "ABCDEFGHIJ" is "ABCDEFGH" everywhere.
  rs.exerciseName = GetLabelLine(":ExerciseName", 1).substr(0, 8);
  rs.exerciseVersion = GetLabelLine(":ExerciseVersion", 1).substr(0, 8);
  SetExerciseName(rs.exerciseName);
  SetExerciseVersion(rs.exerciseVersion);
  rs.titleLine = ExerciseTitleLineFor(rs.exerciseName, rs.exerciseVersion);
  SetExerciseTitleLine(rs.titleLine);
  bridge.SetExitProcedure(&GoodBye);
  if (TRecordKeeper* keeper = RecordKeeper()) {
    // The keeper is handed the flag as true and its result replaces it; without a keeper it stays
    // true.
    rs.recording = keeper->LoadPerformance(rs.exerciseName, rs.exerciseVersion, rs.recording);
    // Set only once the load has returned: until then KeepRecordsBeforeError does nothing, so a
    // lesson error during the load writes no records.
    rs.recordsPending = true;
  }
  SetVariable("MORE", "/|/More?");
  rs.titleLine += SystemTitleLine();
  SetExerciseTitleLine(rs.titleLine);
  SetDefaultVariables();
  // From here on, leaving runs :GOODBYE before the closing screens; up to this point GoodBye alone
  // was in force.
  bridge.SetExitProcedure(&FinishLesson);
  ShowOpeningScreens(":title");
  rs.nextLabel = ":INTRO";
}

}  // namespace mero
