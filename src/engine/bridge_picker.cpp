// List pickers on the bridge: the picker's item list, filling a picker from a
// label (items, heading, descriptions), running it and the general chooser.
#include "engine/bridge.h"

#include <algorithm>

#include "exercise/label_store.h"
#include "exercise/lesson_variables.h"
#include "exercise/page_composer.h"
#include "exercise/text_helpers.h"
#include "exercise/text_page.h"

namespace mero {

// Builds list pickers and turns the student's choice into the answer. A picker is filled from a
// label or a bar list, its heading travels through the bridge's pending page, and ShowPicker takes
// that page and displays the picker. PickerResult then waits for the choice, which goes into
// AnswerText and the RESPONSE variable before the picker is closed.
TListPicker::TListPicker() = default;
TListPicker::~TListPicker() = default;

void TListPicker::Init() {
  items.clear();
  pages.clear();
  twoPane = false;
  descriptionRows = 0;
  heading.reset();
  prompt.clear();
}

void TListPicker::AddItem(const std::string& text) {
  if (!text.empty()) items.push_back(text);
}

void TListPicker::AddNumberedItem(const std::string& text) {
  if (text.empty()) return;
  // The number comes from the items already held, so a skipped empty text uses none up. The limit
  // of 255 characters includes the number.
  items.push_back((NumToStr(Count() + 1) + ". " + text).substr(0, 255));
}

void TListPicker::AddItemsFromLabel(const std::string& label) {
  std::string line;
  if (!StartLabel(label, line)) return;
  do {
    AddItem(line);
  } while (ReadNextLine(line));
}

void TListPicker::AddItemsFromList(const std::string& barList) {
  std::size_t start = 0;
  // The last piece ends at the list's end, which puts start one past it and stops the loop. Empty
  // pieces are dropped by AddItem: "A||B|" gives A and B.
  while (start <= barList.size()) {
    std::size_t bar = barList.find('|', start);
    if (bar == std::string::npos) bar = barList.size();
    AddItem(barList.substr(start, bar - start));
    start = bar + 1;
  }
}

std::string TListPicker::DisplayText(const std::string& item) {
  return item.substr(0, item.find('|'));
}

int TListPicker::MaxItemWidth() const {
  std::size_t widest = 0;
  for (const std::string& item : items) widest = std::max(widest, DisplayText(item).size());
  return static_cast<int>(widest);
}

void TBridge::ShowPicker(TListPicker& picker, const std::string& prompt) {
  // The placeholder is an ordinary item, so Count and MaxItemWidth include it.
  if (picker.items.empty()) picker.AddItem("EMPTY LIST");
  picker.prompt = prompt.empty() ? std::string() : ComposedText(prompt);
  picker.heading = TakePendingPage();
  DisplayPicker(picker);
}

void TBridge::FillPickerFromLabel(TListPicker& picker, const std::string& label, bool numbered) {
  picker.Init();
  std::unique_ptr<TTextPage> heading;
  int n = 0;
  // Text is handed over when the next '@' line or the label's end is reached, so it belongs to the
  // item before. While there are no items it is the heading. A null page is stored too, so that an
  // item without a description still takes up its place in pages.
  auto giveItemText = [&](std::unique_ptr<TTextPage> page) {
    if (picker.items.empty()) {
      heading = std::move(page);
      return;
    }
    if (page && page->Length() > 1) picker.twoPane = true;
    picker.descriptionRows = static_cast<std::int16_t>(std::max<int>(picker.descriptionRows, n));
    picker.pages.push_back(std::move(page));
  };
  std::string line;
  if (StartLabel(label, line)) {
    do {
      ++n;
      if (!line.empty() && line[0] == '@') {
        // Must come before the new item is added: the first '@' line would otherwise find a
        // non-empty list and its heading would be stored as a description.
        giveItemText(TakePendingPage());
        if (numbered) {
          picker.AddNumberedItem(line.substr(1));
        } else {
          picker.AddItem(line.substr(1));
        }
        // Counting starts again for each item, so its first description line has n = 1 and gets no
        // blank in front.
        n = 0;
        continue;
      }
      // Label lines are joined into running text with a blank, except before a '/', which starts a
      // new line itself.
      if (n > 1 && (line.empty() || line[0] != '/')) AddText(" ");
      AddText(line);
    } while (ReadNextLine(line));
  }
  giveItemText(TakePendingPage());
  // The heading goes back to the pending page because ShowPicker takes it from there; without this
  // the picker would have none.
  SetPendingPage(std::move(heading));
  ShowPicker(picker, "");
}

void TBridge::FinishListPicker(TListPicker& picker) {
  AnswerText() = AnswerCase(AnswerText());
  SetVariable("RESPONSE", AnswerText());
  ClosePicker(picker);
}

int TBridge::RunListPicker(const std::string& label) {
  TListPicker picker;
  FillPickerFromLabel(picker, label, true);
  std::string chosen;
  const int result = PickerResult(picker, chosen);
  // Leaving the picker empties the answer, so RESPONSE becomes empty too. A chosen item keeps its
  // number, as in "2. text".
  AnswerText() = result > 0 ? chosen : std::string();
  FinishListPicker(picker);
  return result;
}

int TBridge::ChooseFromList(const std::string& items, const std::string& heading) {
  std::string title = heading;
  std::string text;
  std::string prompt;
  // A heading that begins with ':' supplies title, text and prompt from its first three lines; any
  // other is the title alone.
  if (!heading.empty() && heading[0] == ':') {
    title = GetLabelLine(heading, 1);
    text = GetLabelLine(heading, 2);
    prompt = GetLabelLine(heading, 3);
  }
  TListPicker picker;
  picker.Init();
  if (!items.empty() && items[0] == ':') {
    picker.AddItemsFromLabel(items);
  } else {
    picker.AddItemsFromList(items);
  }
  if (!title.empty()) AddText("^T" + title);
  // Called even for an empty text, which still creates the pending page, so the picker's heading
  // is not null here.
  AddText(text);
  ShowPicker(picker, prompt);
  std::string chosen;
  const int result = PickerResult(picker, chosen);
  AnswerText() = result > 0 ? chosen : std::string();
  AnswerText() = AnswerCase(AnswerText());
  SetVariable("RESPONSE", AnswerText());
  ClosePicker(picker);
  return result;
}

}  // namespace mero
