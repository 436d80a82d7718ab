// A front end for the records tests: pages shown are written to a transcript,
// pickers and input boxes take their answers from a script.
#pragma once

#include <deque>
#include <string>

#include "engine/bridge.h"
#include "services/dialogs.h"
#include "exercise/text_page.h"

namespace mero::test {

// Stands in for both the page front end and the dialog boxes, so that record code which asks the
// student something can run without a screen. Answers are taken from the front of two queues, one
// for pickers and one for input boxes, and what is shown is added to one transcript in the order
// it happens. A test fills the queues before the call and afterwards reads the transcript and what
// is left in the queues.
class ScriptedBridge : public TBridge, public TDialogs {
 public:
  // Picker answers: item numbers (0 leaves the picker). Input answers: texts,
  // or "<cancel>".
  std::deque<int> picks;
  // Cancelling can be scripted in the middle of a list, while an empty queue cancels as well.
  std::deque<std::string> inputs;
  std::string transcript;

  ScriptedBridge() {
    RegisterBridge(this);
    RegisterDialogs(this);
  }
  // The registrations hold a plain pointer to this object, so they are cleared before it goes
  // away.
  ~ScriptedBridge() override {
    RegisterDialogs(nullptr);
    RegisterBridge(nullptr);
  }

  void OpenPage() override {}
  void ClosePage() override {}
  void CloseAllPages() override {}
  void SetPageKind(std::uint8_t) override {}
  void RunPage() override {
    // Taking the page removes it from the pending place even when it is empty; an empty page
    // leaves no trace in the transcript.
    auto page = TakePendingPage();
    if (page && page->Length() > 0) {
      transcript += "[page] (" + PageTitle(*page) + ") " + std::string(page->Text()) + "\n";
    }
  }
  void AskFreeText(const std::string&, const std::string&, int, const std::string&, int,
                   const std::string&) override {}
  void AskChoice(const std::string&, const std::string&, int, const std::string&) override {}
  void AskChooseAll(const std::string&, const std::string&, const std::string&,
                    const std::string&, int, const std::string&) override {}
  void SetQuestionButtons(const std::string&) override {}
  int PickerResult(TListPicker& picker, std::string& chosen) override {
    // An exhausted script counts as 0, so a test with too few picks leaves the picker instead of
    // waiting.
    int n = 0;
    if (!picks.empty()) {
      n = picks.front();
      picks.pop_front();
    }
    // Numbers past the end of the list leave the picker like 0 does, which also keeps the index
    // below in range.
    if (n < 1 || n > picker.Count()) {
      chosen.clear();
      transcript += "[leave]\n";
      return 0;
    }
    // Picks count from 1, so pick 2 is items[1]. The item is handed back as stored, not in its
    // display form.
    chosen = picker.items[static_cast<std::size_t>(n - 1)];
    return n;
  }
  void ClosePicker(TListPicker&) override {}
  void AddOptionKey(const std::string&, const std::string&, OptionKeyProc) override {}
  void OpenLabelWindow(const std::string&, std::uint8_t) override {}
  void SetExitProcedure(ExitProcedure p) override { exit_ = p; }
  ExitProcedure CurrentExitProcedure() const override { return exit_; }
  bool InsideExit() const override { return inside_; }
  void SetInsideExit(bool inside) override { inside_ = inside; }
  std::string AskExerciseFile(const std::string&) override { return {}; }

  void InfoBox(const std::string& message) override { transcript += "[box] " + message + "\n"; }
  bool ConfirmBox(const std::string& message) override {
    transcript += "[confirm] " + message + "\n";
    // Confirmations are answered with no and cannot be scripted.
    return false;
  }
  int InputBox(const std::string& prompt, std::string& text) override {
    transcript += "[input] " + prompt + "\n";
    if (inputs.empty() || inputs.front() == "<cancel>") {
      if (!inputs.empty()) inputs.pop_front();
      // The caller's text stays as it was on a cancel; only an answered box overwrites it.
      return cmCancel;
    }
    text = inputs.front();
    inputs.pop_front();
    return cmOK;
  }
  void ErrorBox(const std::string& text) override { transcript += "[error] " + text + "\n"; }
  void ShowBusy(const std::string&) override {}
  void HideBusy() override {}
  void LockRedraw() override {}
  void UnlockRedraw() override {}

 protected:
  void DisplayPicker(TListPicker& picker) override {
    // A heading without a title is left out. With a title and an empty prompt the line reads
    // "[picker] [title] : <item>".
    transcript += "[picker] ";
    if (picker.heading != nullptr && !PageTitle(*picker.heading).empty())
      transcript += "[" + PageTitle(*picker.heading) + "] ";
    transcript += picker.prompt + ":";
    for (const std::string& item : picker.items) transcript += " <" + TListPicker::DisplayText(item) + ">";
    transcript += "\n";
  }

 private:
  ExitProcedure exit_ = nullptr;
  bool inside_ = false;
};

}  // namespace mero::test
