// The engine-to-front-end bridge: the one interface through which the lesson
// engine shows pages, builds response controls, runs pickers and reads answers.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exercise/text_page.h"

namespace mero {

class TDialogs;   // services/dialogs.h

// Page kinds the engine sets (SetPageKind).
inline constexpr std::uint8_t kPageNew = 0;
inline constexpr std::uint8_t kQuestionPage = 1;
inline constexpr std::uint8_t kMessagePage = 4;
inline constexpr std::uint8_t kTextPageKind = 5;
inline constexpr std::uint8_t kHypertextPage = 8;
inline constexpr std::uint8_t kHelpPage = 9;

// Choice numbers 0 to 23 (TriedChoices).
using TChoiceSet = std::bitset<24>;

// The shared answer variables: written by the front end, read (and partly
// written) by the engine. One instance each for the run.
std::string& AnswerText();
std::int16_t& AnswerIndex();
TChoiceSet& TriedChoices();
// AnswerText := empty, AnswerIndex := 0, TriedChoices := empty.
void ResetAnswerVariables();

// Upper-cases s unless the exact-capitals switch is on.
std::string AnswerCase(const std::string& s);

// An exit procedure: none (nullptr), ShutdownProcedure, GoodBye or FinishLesson.
using ExitProcedure = void (*)();

// The action of an option key that has a procedure; gets the key's action text.
using OptionKeyProc = std::function<void(const std::string& action)>;

// A list picker as the engine fills it; the front end shows it. Items are kept
// in insertion order; each item's text is shown up to its first '|', while the
// chosen answer is the whole item.
class TListPicker {
 public:
  TListPicker();
  ~TListPicker();
  TListPicker(const TListPicker&) = delete;
  TListPicker& operator=(const TListPicker&) = delete;

  void Init();  // empty items and pages, TwoPane false, DescriptionRows 0
  void AddItem(const std::string& text);          // nothing for an empty text
  void AddNumberedItem(const std::string& text);  // "1. text", "2. text", ...
  void AddItemsFromLabel(const std::string& label);
  void AddItemsFromList(const std::string& barList);
  int MaxItemWidth() const;  // widest item text up to its first '|'
  int Count() const { return static_cast<int>(items.size()); }
  static std::string DisplayText(const std::string& item);  // up to the first '|'

  std::vector<std::string> items;
  std::vector<std::unique_ptr<TTextPage>> pages;  // pages[i] describes items[i]
  bool twoPane = false;
  std::int16_t descriptionRows = 0;
  // Set by TBridge::ShowPicker: the heading page (may be null) and the
  // composed prompt ("ESC - " is added by the front end when it is not empty).
  std::unique_ptr<TTextPage> heading;
  std::string prompt;
};

// The abstract front end. The console (console/) and the desktop (ui/) each
// implement the virtual operations; the non-virtual ones are built on them and
// behave the same for every front end.
class TBridge {
 public:
  TBridge();
  virtual ~TBridge();
  TBridge(const TBridge&) = delete;
  TBridge& operator=(const TBridge&) = delete;

  // ---- Page operations (window stack) ----
  // A new hidden question window on top of the stack; TriedChoices := empty.
  virtual void OpenPage() = 0;
  // Removes the top question window; nothing when the stack is empty.
  virtual void ClosePage() = 0;
  // Closes an open list picker and every question window.
  virtual void CloseAllPages() = 0;
  // Sets the kind of the top window (kQuestionPage, kMessagePage, kTextPageKind).
  virtual void SetPageKind(std::uint8_t kind) = 0;
  // The top window takes the pending page (TakePendingPage), is shown and run
  // until the student answers; the answer is then in AnswerText/AnswerIndex.
  // An empty page of kind 4 or 5 is not shown and does not wait.
  virtual void RunPage() = 0;

  // ---- Response builders (each: AddText(prompt), build, SetPageKind(1)) ----
  // Captions and button lists are bar lists; '~' marks a hot key.
  virtual void AskFreeText(const std::string& prompt, const std::string& caption, int width,
                           const std::string& buttons, int defaultIndex,
                           const std::string& extraButtons) = 0;
  virtual void AskChoice(const std::string& prompt, const std::string& choices,
                         int defaultIndex, const std::string& extraButtons) = 0;
  virtual void AskChooseAll(const std::string& prompt, const std::string& caption,
                            const std::string& items, const std::string& buttons,
                            int defaultIndex, const std::string& extraButtons) = 0;
  // Right-aligned extra buttons on the top window ("Hint|Give Up", "Give Up").
  virtual void SetQuestionButtons(const std::string& captions) = 0;
  // As AskChoice with the choices NumToStr(low) ... NumToStr(high).
  void AskNumberChoice(const std::string& prompt, int low, int high, int defaultIndex,
                       const std::string& extraButtons);

  // ---- List pickers ----
  // Takes the pending page as the picker's heading, composes the prompt, adds
  // "EMPTY LIST" to an empty picker and calls DisplayPicker.
  void ShowPicker(TListPicker& picker, const std::string& prompt);
  // Runs the wait; returns the chosen item number (1 for the first) with the
  // item's full text in chosen, or 0 with chosen empty when the student leaves.
  virtual int PickerResult(TListPicker& picker, std::string& chosen) = 0;
  // The picker's Done: removes it from the screen (SetPicker(none) included).
  virtual void ClosePicker(TListPicker& picker) = 0;

  // ---- Option keys, hypertext and help windows, exit procedure ----
  // Adds or replaces an option key; an empty action without proc removes it.
  virtual void AddOptionKey(const std::string& title, const std::string& action,
                            OptionKeyProc proc) = 0;
  // One option key per stored line of the label: "title|action".
  void AddOptionKeysFromLabel(const std::string& label, OptionKeyProc proc = nullptr);
  // Shows a label's text in a window beside the question (kHypertextPage for a
  // hypertext target, kHelpPage for help and option keys without procedure).
  virtual void OpenLabelWindow(const std::string& label, std::uint8_t kind) = 0;
  // The procedure the front end runs (with the inside-exit flag set) when the
  // student ends the main wait, e.g. with the Exit Program command; front ends
  // do that through RunExitProcedure (engine/exit_procedures.h).
  virtual void SetExitProcedure(ExitProcedure procedure) = 0;
  virtual ExitProcedure CurrentExitProcedure() const = 0;
  // True while the exit procedure runs (the student left from the front end).
  virtual bool InsideExit() const = 0;
  virtual void SetInsideExit(bool inside) = 0;
  // Called once by the start-up after the front end has been chosen (the
  // application object is created) and by ShutdownProcedure (disposed).
  virtual void StartFrontEnd() {}
  virtual void StopFrontEnd() {}
  // The front end's message and input boxes (registered by the start-up once
  // the front end exists); null for none.
  virtual TDialogs* FrontEndDialogs() { return nullptr; }
  // Asks for the exercise to run when the command line names none; returns
  // the file name, empty when the student cancels. Title as shown.
  virtual std::string AskExerciseFile(const std::string& title) = 0;

  // ---- The pending page ----
  // Composes text into the pending page (AddPageLine): bar-separated segments,
  // label names include their text, '/' starts a new line, variables and caret
  // codes as the page composer treats them. Creates the page when needed.
  void AddText(const std::string& text);
  // Finishes and hands over the pending page and starts a new, empty one;
  // null when nothing is pending.
  std::unique_ptr<TTextPage> TakePendingPage();
  // Replaces the pending page (may be null).
  void SetPendingPage(std::unique_ptr<TTextPage> page);
  bool HasPendingPage() const { return pending_ != nullptr; }
  // The pending page itself (null when none), for front ends and tests.
  TTextPage* PendingPage() const { return pending_.get(); }

  // ---- Operations built on the ones above ----
  // OpenPage; AddText(text); SetPageKind(4); RunPage; ClosePage.
  void ShowPage(const std::string& text);
  // AddText(label) when the label exists.
  void ShowTextIfLabel(const std::string& label);
  // AddText(prefix + NumToStr(n) + suffix).
  void ShowNumberLine(const std::string& prefix, int n, const std::string& suffix);
  // Buttons for a range of fewer than 10 numbers, an input line otherwise.
  void AskNumber(const std::string& prompt, int low, int high);
  // Reads AnswerText as a whole number in low..high; refuses with a box.
  bool CheckNumber(int& n, int low, int high);
  // s (upper-cased unless exact capitals) occurs in AnswerText.
  bool AnswerContains(const std::string& s) const;
  // The composed text of the label in a warning box with an OK button.
  void ShowLabelBox(const std::string& label);
  // Fills a list picker from a label (items start with '@'; other lines make
  // the heading or the description of the item before them) and shows it.
  void FillPickerFromLabel(TListPicker& picker, const std::string& label, bool numbered);
  // AnswerText case rule, RESPONSE := AnswerText, ClosePicker.
  void FinishListPicker(TListPicker& picker);
  // Fill (numbered), run, finish; the chosen item number or 0.
  int RunListPicker(const std::string& label);
  // The general list chooser (registration): items are a label (":NAME") or a
  // bar list; the heading a label (lines: title, text, prompt) or a title.
  int ChooseFromList(const std::string& items, const std::string& heading);

 protected:
  // Shows a picker whose heading and prompt are set (see ShowPicker).
  virtual void DisplayPicker(TListPicker& picker) = 0;

 private:
  std::unique_ptr<TTextPage> pending_;
};

// The one bridge of the run (not owned). Bridge() must not be called before
// one is registered.
void RegisterBridge(TBridge* bridge);
TBridge& Bridge();
bool HasBridge();

}  // namespace mero
