// The line-mode front end: implements the bridge and the dialog boxes over an
// input and an output stream (stdin/stdout in the program, strings in tests).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/bridge.h"
#include "platform/charset.h"
#include "services/dialogs.h"

namespace mero {

class TTextBuffer;

struct TConsoleOptions {
  int width = 78;              // columns for page text
  TCharset charset = TCharset::Cp437;  // what the output is written in
  bool styled = false;         // bold, underline and reverse as terminal styles
  bool echoInput = true;       // repeat each answer read (input is not a terminal)
  bool terminalInput = false;  // the input is a terminal: InputBox reads without echo
  bool outputTerminal = false;  // the output is a terminal
};

// Options for the real stdin/stdout: width from the terminal (its width − 2,
// or 78 when stdout is not a terminal), the locale's charset (on a terminal
// and in a pipe alike), styles on a terminal (unless NO_COLOR is set and not
// empty, or TERM is unset, empty or dumb) and no echo of answers on a terminal.
TConsoleOptions ConsoleOptionsForStdio();

// Waits after the end of input before the run is ended regardless (a lesson
// whose question never accepts the default answer must not run for ever).
inline constexpr int kMaxWaitsAfterEnd = 200;

class TConsoleFrontEnd : public TBridge, public TDialogs {
 public:
  TConsoleFrontEnd(std::istream& in, std::ostream& out, TConsoleOptions options = {});
  ~TConsoleFrontEnd() override;

  // TBridge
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
  void SetExitProcedure(ExitProcedure procedure) override { exitProcedure_ = procedure; }
  ExitProcedure CurrentExitProcedure() const override { return exitProcedure_; }
  bool InsideExit() const override { return insideExit_; }
  void SetInsideExit(bool inside) override { insideExit_ = inside; }
  std::string AskExerciseFile(const std::string& title) override;
  TDialogs* FrontEndDialogs() override { return this; }

  // TDialogs
  void InfoBox(const std::string& message) override;
  bool ConfirmBox(const std::string& message) override;
  int InputBox(const std::string& prompt, std::string& text) override;
  void ErrorBox(const std::string& text) override;
  void ShowBusy(const std::string&) override {}
  void HideBusy() override {}
  void LockRedraw() override {}
  void UnlockRedraw() override {}

  // For tests: the window stack depth and whether the input has ended.
  int OpenPageCount() const { return static_cast<int>(windows_.size()); }
  bool InputEnded() const { return inputEnded_; }
  // The option key titles in order (tests).
  std::vector<std::string> OptionKeyTitles() const;

 protected:
  void DisplayPicker(TListPicker& picker) override;

 private:
  struct Window;
  struct OptionKey;

  Window& TopWindow();
  // Reads one answer line. False at the end of input, after the exit
  // procedure in force has had its turn: the wait then acts as Enter.
  bool ReadAnswer(std::string& line);
  // Raw line from the input; false at its end. Comment lines ('#') are
  // skipped; the line is added to the answers record (a masked one is not
  // written there).
  bool ReadRawLine(std::string& line, bool echo, bool masked = false);
  // Runs an option key named by a line such as "!G"; true when one ran.
  bool RunOptionKeyLine(const std::string& line);
  void PrintPage(const TTextPage* page);
  void PrintRows(const TTextBuffer& text, int width, const std::string& indent);
  void PrintLine(const std::string& line);
  void PrintResponseArea(const Window& w);
  void AnswerQuestion(Window& w);
  void RecordButton(const std::string& title, int index);
  void RecordText(const std::string& text);

  std::istream& in_;
  std::ostream& out_;
  TConsoleOptions options_;
  std::vector<std::unique_ptr<Window>> windows_;
  std::vector<OptionKey> optionKeys_;
  ExitProcedure exitProcedure_ = nullptr;
  bool insideExit_ = false;
  bool inputEnded_ = false;
  bool typedAnswer_ = false;
  std::string lastBoxAfterEnd_;  // the warning answered by the end of input last  // the last line read began with "!!": never an option key
  int waitsAfterEnd_ = 0;
  TListPicker* openPicker_ = nullptr;
};

}  // namespace mero
