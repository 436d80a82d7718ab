// Test front end for the error helpers: records every box and busy/redraw call
// and answers confirmations from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "services/dialogs.h"

namespace mero::testing {

// Takes the front end's place for as long as the object lives, registering itself on construction
// and unregistering on destruction. Calls of every kind go into one list as tagged text, so a test
// can check their order.
class FakeDialogs : public TDialogs {
 public:
  FakeDialogs() { RegisterDialogs(this); }
  ~FakeDialogs() override { RegisterDialogs(nullptr); }

  void InfoBox(const std::string& message) override { calls.push_back("info:" + message); }
  bool ConfirmBox(const std::string& message) override {
    calls.push_back("confirm:" + message);
    // With the script used up the answer is yes, so {false} refuses only the first question.
    if (confirmAnswers.empty()) return true;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
  }
  int InputBox(const std::string& prompt, std::string& text) override {
    calls.push_back("input:" + prompt);
    // Set even when the command is cmCancel, which leaves discarding the text to the caller.
    text = typed;
    return inputCommand;
  }
  void ErrorBox(const std::string& text) override {
    calls.push_back("error:" + text);
    // Runs after the box is recorded, so the record survives if the hook throws.
    if (onErrorBox) onErrorBox();
  }
  void ShowBusy(const std::string& message) override { calls.push_back("busy:" + message); }
  void HideBusy() override { calls.push_back("unbusy"); }
  void LockRedraw() override { calls.push_back("lock"); }
  void UnlockRedraw() override { calls.push_back("unlock"); }

  std::vector<std::string> calls;
  std::deque<bool> confirmAnswers;
  std::string typed;
  int inputCommand = cmOK;
  void (*onErrorBox)() = nullptr;
};

}  // namespace mero::testing
