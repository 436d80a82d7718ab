// The bridge the checker registers while it reads question blocks: nothing is
// shown and nothing waits; the option keys a block adds are kept so that the
// checker can follow them.
#pragma once

#include <string>
#include <vector>

#include "engine/bridge.h"

namespace mero {

struct TCheckedOptionKey {
  std::string title;
  std::string action;
  bool runsSubLesson = false;  // a question's .OPTIONS key (with the engine's procedure)
};

class TCheckBridge : public TBridge {
 public:
  void OpenPage() override {}
  void ClosePage() override {}
  void CloseAllPages() override {}
  void SetPageKind(std::uint8_t) override {}
  void RunPage() override { TakePendingPage(); }
  void AskFreeText(const std::string&, const std::string&, int, const std::string&, int,
                   const std::string&) override {}
  void AskChoice(const std::string&, const std::string&, int, const std::string&) override {}
  void AskChooseAll(const std::string&, const std::string&, const std::string&, const std::string&,
                    int, const std::string&) override {}
  void SetQuestionButtons(const std::string&) override {}
  int PickerResult(TListPicker&, std::string& chosen) override {
    chosen.clear();
    return 0;
  }
  void ClosePicker(TListPicker&) override {}
  void AddOptionKey(const std::string& title, const std::string& action, OptionKeyProc proc) override {
    optionKeys.push_back(TCheckedOptionKey{title, action, static_cast<bool>(proc)});
  }
  void OpenLabelWindow(const std::string&, std::uint8_t) override {}
  void SetExitProcedure(ExitProcedure procedure) override { exitProcedure_ = procedure; }
  ExitProcedure CurrentExitProcedure() const override { return exitProcedure_; }
  bool InsideExit() const override { return false; }
  void SetInsideExit(bool) override {}
  std::string AskExerciseFile(const std::string&) override { return {}; }

  // The keys added since the last clear, in order.
  std::vector<TCheckedOptionKey> optionKeys;

 protected:
  void DisplayPicker(TListPicker&) override {}

 private:
  ExitProcedure exitProcedure_ = nullptr;
};

}  // namespace mero
