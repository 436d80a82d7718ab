// The scripted front end of the question engine's tests.
#include "engine/question_script_bridge.h"

#include "exercise/text_helpers.h"
#include "exercise/text_page.h"

namespace mero::question_test {

// Stands in for the screen: calls from the engine become transcript lines, and question pages and
// pickers take their answers from the front of the script. The Ask methods fill in the top window,
// so a page must have been opened before them. RunPage then logs that window, takes one entry and
// has Record store it in the shared AnswerText and AnswerIndex, where the engine finds the
// response. Carriage returns in page and box text are flattened to " / " so that each message
// stays on one transcript line.
std::string Flatten(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') {
      out += " / ";
    } else {
      out += c;
    }
  }
  return out;
}

// Logs each entry before it is acted on, so the transcript of a failed test shows the last answer
// used. An empty script is logged too and then throws, which ends a run that would otherwise wait
// for input forever.
std::string QuestionScriptBridge::NextEntry() {
  if (script.empty()) {
    Log("(script ran out)");
    throw ScriptExhausted();
  }
  std::string entry = script.front();
  script.pop_front();
  Log("> " + entry);
  return entry;
}

void QuestionScriptBridge::OpenPage() {
  windows_.push_back(Window{});
  // Marks left by an earlier question would otherwise show up as "[tried]" on the new page.
  TriedChoices().reset();
}

void QuestionScriptBridge::ClosePage() {
  if (!windows_.empty()) windows_.pop_back();
}

void QuestionScriptBridge::CloseAllPages() { windows_.clear(); }

void QuestionScriptBridge::SetPageKind(std::uint8_t kind) {
  if (!windows_.empty()) windows_.back().kind = kind;
}

void QuestionScriptBridge::AskFreeText(const std::string& prompt, const std::string& caption, int,
                                       const std::string& buttons, int, const std::string&) {
  AddText(prompt);
  Window& w = windows_.back();
  w.input = true;
  w.choices = buttons;
  // Logged at once, whereas the prompt waits for RunPage; that is why "[entry]" comes before "[1]"
  // in transcripts.
  Log("[entry] " + caption);
  SetPageKind(kQuestionPage);
}

void QuestionScriptBridge::AskChoice(const std::string& prompt, const std::string& choices, int,
                                     const std::string&) {
  // Nothing is logged here: RunPage writes the prompt and the choices when the page is first
  // shown.
  AddText(prompt);
  windows_.back().choices = choices;
  SetPageKind(kQuestionPage);
}

void QuestionScriptBridge::AskChooseAll(const std::string& prompt, const std::string& caption,
                                        const std::string& items, const std::string& buttons, int,
                                        const std::string&) {
  AddText(prompt);
  Window& w = windows_.back();
  w.checkBoxes = items;
  w.choices = buttons;
  Log("[boxes] " + caption + ": " + items);
  SetPageKind(kQuestionPage);
}

void QuestionScriptBridge::SetQuestionButtons(const std::string& captions) {
  if (windows_.empty()) return;
  windows_.back().extraButtons = captions;
  Log("[buttons] " + captions);
}

// Mirrors how the question window records a response.
void QuestionScriptBridge::Record(Window& w, const std::string& entry) {
  // Only the text is set, in capitals; AnswerIndex keeps its earlier value.
  if (entry == "hint" || entry == "give up") {
    AnswerText() = UpperCase(entry);
    return;
  }
  // Box numbers count from 1 and are turned into captions: "tick 1,3" on "Cat|Dog|Cow" gives
  // "Cat,Cow". Unlike the other answers, the captions keep their case, and the index becomes 0
  // because no single choice stands for the answer.
  if (entry.rfind("tick ", 0) == 0) {
    AnswerText().clear();
    const std::string numbers = entry.substr(5);
    for (int i = 1; i <= ListCount(numbers, ','); ++i) {
      if (!AnswerText().empty()) AnswerText() += ',';
      AnswerText() += ListItem(w.checkBoxes, StrToNum(ListItem(numbers, i, ',')));
    }
    AnswerIndex() = 0;
    return;
  }
  // The length check leaves a lone "#" to be treated as typed text.
  if (entry.size() > 1 && entry[0] == '#') {
    const int k = StrToNum(entry.substr(1));
    // A window with a single counted button and no input records nothing.
    if (!w.input && w.checkBoxes.empty() && ListCount(w.choices) <= 1) return;
    // "#2" on "Yes|No" stores "NO" and index 2.
    AnswerText() = UpperCase(ListItem(w.choices, k));
    AnswerIndex() = static_cast<std::int16_t>(k);
    return;
  }
  AnswerText() = UpperCase(entry);
}

void QuestionScriptBridge::RunPage() {
  if (windows_.empty()) return;
  Window& w = windows_.back();
  // Takes over the text queued since the last run; the pointer is null when nothing was added.
  std::unique_ptr<TTextPage> page = TakePendingPage();
  const std::string text = page ? std::string(page->Text()) : std::string();
  w.text += text;
  // Pages of other kinds don't wait for an answer, so they use up no script entry, and an empty
  // one leaves no trace in the transcript.
  if (w.kind != kQuestionPage) {
    if (w.text.empty()) return;
    Log("[" + std::to_string(w.kind) + "] " + Flatten(w.text));
    return;
  }
  // The first showing logs the full text and the choices. Later showings log only added text, as
  // "[1+]", so a question repeated unchanged goes straight to its "[tried]" line or the next
  // answer.
  if (w.shown++ == 0) {
    Log("[1] " + Flatten(w.text));
    if (!w.choices.empty()) Log("[choices] " + w.choices);
  } else if (!text.empty()) {
    Log("[1+] " + Flatten(text));
  }
  if (TriedChoices().any()) {
    std::string tried;
    for (std::size_t i = 0; i < TriedChoices().size(); ++i) {
      if (TriedChoices().test(i)) tried += " " + std::to_string(i);
    }
    Log("[tried]" + tried);
  }
  std::string entry = NextEntry();
  Record(w, entry);
}

// "pick k" counts from 1. Everything else, "leave" included, and any k outside the list returns 0
// with chosen emptied.
int QuestionScriptBridge::PickerResult(TListPicker& picker, std::string& chosen) {
  const std::string entry = NextEntry();
  const int k = entry.rfind("pick ", 0) == 0 ? StrToNum(entry.substr(5)) : 0;
  if (k < 1 || k > picker.Count()) {
    chosen.clear();
    return 0;
  }
  chosen = picker.items[static_cast<std::size_t>(k - 1)];
  return k;
}

void QuestionScriptBridge::DisplayPicker(TListPicker& picker) {
  std::string items;
  for (const std::string& item : picker.items) {
    if (!items.empty()) items += '|';
    items += item;
  }
  const std::string heading = picker.heading ? Flatten(picker.heading->Text()) : std::string();
  Log("[picker] " + heading + " {" + items + "}");
}

void QuestionScriptBridge::ClosePicker(TListPicker&) { Log("[picker closed]"); }

// The title and its procedure are stored at the same index in two vectors, so a test can find a
// key and call its action directly.
void QuestionScriptBridge::AddOptionKey(const std::string& title, const std::string& action,
                                        OptionKeyProc proc) {
  optionKeys.push_back(title + "|" + action);
  optionProcs.push_back(std::move(proc));
  Log("[key] " + title + "|" + action);
}

// Only records the request; the label is not run, so its text never appears in the transcript.
void QuestionScriptBridge::OpenLabelWindow(const std::string& label, std::uint8_t kind) {
  Log("[window " + std::to_string(kind) + "] " + label);
}

void QuestionScriptBridge::InfoBox(const std::string& message) { Log("[info] " + Flatten(message)); }

// Every confirmation is answered with no.
bool QuestionScriptBridge::ConfirmBox(const std::string& message) {
  Log("[confirm] " + Flatten(message));
  return false;
}

// Behaves as a cancelled box: the text is left as it was and nothing is logged.
int QuestionScriptBridge::InputBox(const std::string&, std::string&) { return cmCancel; }

void QuestionScriptBridge::ErrorBox(const std::string& text) { Log("[error] " + Flatten(text)); }

void QuestionScriptBridge::ShowBusy(const std::string& message) { Log("[busy] " + message); }

}  // namespace mero::question_test
