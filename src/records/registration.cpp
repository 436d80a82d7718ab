// Student registration through the engine's list picker and the input box.
#include "records/registration.h"

#include <vector>

#include "engine/bridge.h"
#include "services/dialogs.h"
#include "exercise/label_store.h"
#include "records/record_text.h"

namespace mero {

namespace {

const char* kStudentList = "STUDENT.TXT";

std::vector<std::string> LabelLines(const std::string& label) {
  std::vector<std::string> lines;
  if (!LabelExists(label)) return lines;
  const int count = CountLabelLines(label);
  for (int i = 1; i <= count; ++i) lines.push_back(GetLabelLine(label, i));
  return lines;
}

std::string Field(const std::string& s, int n) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) {
    start = s.find('|', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  const std::size_t end = s.find('|', start);
  return s.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Shows a picker and returns the chosen item's whole text ("" when left).
std::string Pick(TListPicker& picker, const std::string& prompt, int& number) {
  TBridge& bridge = Bridge();
  bridge.ShowPicker(picker, prompt);
  std::string chosen;
  number = bridge.PickerResult(picker, chosen);
  if (number == 0) {
    bridge.ClosePicker(picker);
    return {};
  }
  AnswerText() = chosen;
  bridge.FinishListPicker(picker);
  return AnswerText();
}

// Appends the name in quotes; a name chosen twice is kept once, so a student
// who adds himself again is not counted twice in the student file. The names
// hold at most 255 characters: a name that no longer fits is not added (cut,
// it would lose its closing quote) and false is returned.
bool AddName(std::string& names, const std::string& name) {
  const std::string quoted = "\"" + name + "\"";
  if (("," + names + ",").find("," + quoted + ",") != std::string::npos) return true;
  if (names.empty()) {
    names = CutShort(quoted);
    return true;
  }
  if (names.size() + 1 + quoted.size() > kShortMax) return false;
  names += "," + quoted;
  return true;
}

// True when the student proved the ID (or none is needed).
bool IdAccepted(const std::string& id) {
  if (id.empty()) return true;
  std::string typed;
  if (InputBox("Enter your student ID", typed) != cmOK) return false;
  if (CapitalsOf(TrimSpaces(typed)) == id) return true;
  Bridge().ShowLabelBox("Sorry, your ID was not found.");
  return false;
}

// The engine's list chooser: the question is the picker's title.
std::string Choose(const std::string& items, const std::string& heading, int& number) {
  number = Bridge().ChooseFromList(items, heading);
  return number > 0 ? AnswerText() : std::string();
}

std::string ChooseNames(const std::string& listLabel, const std::string& introduction) {
  std::string names;
  Bridge().ShowPage(introduction);
  const std::string list = !listLabel.empty() && listLabel[0] == ':' ? listLabel : ":" + listLabel;
  // A group without a name list has no one to register (the picker would
  // offer its "EMPTY LIST" line as a name): back to the groups.
  if (LabelLines(list).empty()) return names;
  while (true) {
    int number = 0;
    const std::string line = Choose(list, "Choose your name from the list", number);
    if (number == 0) return names;
    const std::string name = TrimSpaces(Field(line, 1));
    const std::string id = CapitalsOf(TrimSpaces(Field(line, 2)));
    if (!IdAccepted(id)) continue;
    if (!AddName(names, name)) {
      Bridge().ShowLabelBox("There is no room for more names: " + name + " was not added.");
      return names;
    }
    Choose("1. Proceed with the exercise|2. Add another student", "What would you like to do?", number);
    if (number == 1) return names;
  }
}

}  // namespace

std::string RegisterStudents(const std::string& exerciseName) {
  if (!FindAndOpenExerciseFile(kStudentList)) return {};
  const std::vector<std::string> groups = LabelLines(":Group " + exerciseName);
  std::string names;
  while (!groups.empty()) {
    TListPicker picker;
    picker.Init();
    picker.AddItem("0. Anonymous");
    for (std::size_t i = 0; i < groups.size(); ++i) {
      picker.AddItem(std::to_string(i + 1) + ". " + groups[i]);
    }
    int number = 0;
    Pick(picker, "Choose your group or class.", number);
    if (number <= 1) break;  // left, or "0. Anonymous"
    const std::string& entry = groups[static_cast<std::size_t>(number - 2)];
    names = ChooseNames(TrimSpaces(Field(entry, 2)), TrimSpaces(Field(entry, 3)));
    if (!names.empty()) break;
  }
  CloseExerciseFile(kStudentList);
  return names;
}

}  // namespace mero
