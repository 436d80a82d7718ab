// A scripted front end for the question engine's tests: it implements the
// bridge and the dialog seam, answers question pages from a script and writes
// a readable transcript of every page, control, picker and box.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/bridge.h"
#include "services/dialogs.h"

namespace mero::question_test {

// Thrown when a question page waits and the script has no answer left.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the answer script ran out") {}
};

// Script entries: "#k" presses response button k; "hint" and "give up" press
// the extra buttons; "tick 1,3" ticks check boxes and presses the first
// button; "pick k" chooses picker item k and "leave" leaves the picker;
// anything else is typed into the input line.
class QuestionScriptBridge : public TBridge, public TDialogs {
 public:
  std::deque<std::string> script;
  std::string transcript;

  void Answer(std::initializer_list<std::string> entries) {
    script.insert(script.end(), entries.begin(), entries.end());
  }

  void OpenPage() override;
  void ClosePage() override;
  void CloseAllPages() override;
  void SetPageKind(std::uint8_t kind) override;
  void RunPage() override;
  void AskFreeText(const std::string& prompt, const std::string& caption, int width,
                   const std::string& buttons, int defaultIndex,
                   const std::string& extraButtons) override;
  void AskChoice(const std::string& prompt, const std::string& choices, int defaultIndex,
                 const std::string& extraButtons) override;
  void AskChooseAll(const std::string& prompt, const std::string& caption,
                    const std::string& items, const std::string& buttons, int defaultIndex,
                    const std::string& extraButtons) override;
  void SetQuestionButtons(const std::string& captions) override;
  int PickerResult(TListPicker& picker, std::string& chosen) override;
  void ClosePicker(TListPicker& picker) override;
  void AddOptionKey(const std::string& title, const std::string& action,
                    OptionKeyProc proc) override;
  void OpenLabelWindow(const std::string& label, std::uint8_t kind) override;
  void SetExitProcedure(ExitProcedure procedure) override { exit_ = procedure; }
  ExitProcedure CurrentExitProcedure() const override { return exit_; }
  bool InsideExit() const override { return insideExit_; }
  void SetInsideExit(bool inside) override { insideExit_ = inside; }
  std::string AskExerciseFile(const std::string&) override { return ""; }

  void InfoBox(const std::string& message) override;
  bool ConfirmBox(const std::string& message) override;
  int InputBox(const std::string& prompt, std::string& text) override;
  void ErrorBox(const std::string& text) override;
  void ShowBusy(const std::string& message) override;
  void HideBusy() override {}
  void LockRedraw() override {}
  void UnlockRedraw() override {}

  // The option keys added so far, "title|action" each.
  std::vector<std::string> optionKeys;
  std::vector<OptionKeyProc> optionProcs;

 protected:
  void DisplayPicker(TListPicker& picker) override;

 private:
  struct Window {
    std::uint8_t kind = 0;
    std::string text;
    std::string choices;  // response button captions
    std::string checkBoxes;
    bool input = false;
    std::string extraButtons;
    int shown = 0;
  };

  std::string NextEntry();
  void Record(Window& w, const std::string& entry);
  void Log(const std::string& line) { transcript += line + "\n"; }

  std::vector<Window> windows_;
  ExitProcedure exit_ = nullptr;
  bool insideExit_ = false;
};

// Page text as one transcript line: line ends become " / ".
std::string Flatten(std::string_view text);

}  // namespace mero::question_test
