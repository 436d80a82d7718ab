// The shared answer variables, the pending page and the bridge operations that
// every front end shares (ShowPage, AskNumber, CheckNumber, ...).
#include "engine/bridge.h"

#include "services/dialogs.h"
#include "exercise/label_store.h"
#include "exercise/page_composer.h"
#include "exercise/text_helpers.h"
#include "exercise/text_page.h"

namespace mero {

namespace {

// Holds the run's one set of answer variables and the registered front end, and builds the shared
// operations from the virtual ones. Text gathers in the pending page through AddText until
// TakePendingPage hands it over. A front end leaves the student's answer in the shared variables,
// where CheckNumber and AnswerContains read it.
std::string gAnswerText;
std::int16_t gAnswerIndex = 0;
TChoiceSet gTriedChoices;
TBridge* gBridge = nullptr;

}  // namespace

std::string& AnswerText() { return gAnswerText; }
std::int16_t& AnswerIndex() { return gAnswerIndex; }
TChoiceSet& TriedChoices() { return gTriedChoices; }

void ResetAnswerVariables() {
  gAnswerText.clear();
  gAnswerIndex = 0;
  gTriedChoices.reset();
}

std::string AnswerCase(const std::string& s) { return ExactCapitals() ? s : UpperCase(s); }

void RegisterBridge(TBridge* bridge) { gBridge = bridge; }
TBridge& Bridge() { return *gBridge; }
bool HasBridge() { return gBridge != nullptr; }

TBridge::TBridge() = default;
TBridge::~TBridge() = default;

void TBridge::AddText(const std::string& text) {
  if (!pending_) pending_ = std::make_unique<TTextPage>();
  AddPageLine(*pending_, text);
}

std::unique_ptr<TTextPage> TBridge::TakePendingPage() {
  if (!pending_) return nullptr;
  FinishPage(*pending_);
  // The move leaves pending_ null, so the next AddText starts a new page and a second call returns
  // null.
  return std::move(pending_);
}

void TBridge::SetPendingPage(std::unique_ptr<TTextPage> page) { pending_ = std::move(page); }

void TBridge::AskNumberChoice(const std::string& prompt, int low, int high, int defaultIndex,
                              const std::string& extraButtons) {
  std::string choices;
  // 1 to 3 gives "1|2|3", and low above high gives an empty list. The loop ends once the list
  // reaches 255 characters, and the cut below removes what the last number added beyond that.
  for (int n = low; n <= high && choices.size() < 255; ++n) {
    if (n != low) choices += '|';
    choices += NumToStr(n);
  }
  AskChoice(prompt, choices.substr(0, 255), defaultIndex, extraButtons);
}

void TBridge::ShowPage(const std::string& text) {
  OpenPage();
  AddText(text);
  // The kind applies to the top window, so it is set after OpenPage, and before RunPage, which
  // depends on it to pass over an empty message page.
  SetPageKind(kMessagePage);
  RunPage();
  ClosePage();
}

void TBridge::ShowTextIfLabel(const std::string& label) {
  if (LabelExists(label)) AddText(label);
}

void TBridge::ShowNumberLine(const std::string& prefix, int n, const std::string& suffix) {
  AddText(prefix + NumToStr(n) + suffix);
}

void TBridge::AskNumber(const std::string& prompt, int low, int high) {
  // 1 to 9 differs by 8 and gets buttons; 1 to 10 differs by 9 and gets the input line.
  if (high - low < 9) {
    AskNumberChoice(prompt, low, high, 1, "");
    return;
  }
  AskFreeText(prompt, "Enter a number from " + NumToStr(low) + " to " + NumToStr(high), 10,
              "~Enter~ when done", 1, "");
}

bool TBridge::CheckNumber(int& n, int low, int high) {
  n = StrToNum(AnswerText());
  // An empty answer is refused even if its converted value would lie in the range. n is
  // overwritten in either case, so callers must go by the result.
  if (n >= low && n <= high && !AnswerText().empty()) return true;
  InfoBox(AnswerText() + " is NOT a whole number \r" + "from " + NumToStr(low) + " to " +
          NumToStr(high));
  return false;
}

bool TBridge::AnswerContains(const std::string& s) const {
  // Only s is put into the answer case here; AnswerText is searched as it stands. An empty s is
  // found in any answer.
  return AnswerText().find(AnswerCase(s)) != std::string::npos;
}

void TBridge::ShowLabelBox(const std::string& label) { InfoBox(ComposedText(label)); }

void TBridge::AddOptionKeysFromLabel(const std::string& label, OptionKeyProc proc) {
  std::string line;
  if (!StartLabel(label, line)) return;
  // StartLabel already delivers the first line, so it is used before the next is read. A label
  // that cannot be started adds no keys.
  do {
    AddOptionKey(ListItem(line, 1), ListItem(line, 2), proc);
  } while (ReadNextLine(line));
}

}  // namespace mero
