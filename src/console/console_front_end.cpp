// The console front end: pages printed as text, answers read as lines, the
// end of input taken as the Exit Program command.
#include "console/console_front_end.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "console/console_answers.h"
#include "engine/answer_record.h"
#include "engine/exit_procedures.h"
#include "exercise/lesson_variables.h"
#include "exercise/page_composer.h"
#include "exercise/text_page.h"
#include "format/render_rows.h"
#include "services/fatal.h"
#include "platform/locale_charset.h"

namespace mero {

namespace {

enum class Area { None, Buttons, Text, Checks };

constexpr const char* kPromptMark = "> ";

// A button's title on one line: without its tildes and without the line break
// a caption composed from a variable such as C ("Correct.|/") carries, which
// would send the terminal's cursor back over the row.
std::string OneLineTitle(const std::string& title) {
  std::string out;
  for (char c : PlainTitle(title))
    if (c != '\r' && c != '\n') out += c;
  return out;
}

std::string JoinPlain(const std::vector<std::string>& titles, const char* separator) {
  std::string out;
  for (const std::string& t : titles) {
    if (!out.empty()) out += separator;
    out += OneLineTitle(t);
  }
  return out;
}

// Bytes kept of one input line: 255 characters of four UTF-8 bytes at most.
constexpr std::size_t kInputBytesKept = 4 * 255;

// One line of input, of which at most kInputBytesKept bytes are kept (the
// rest of a longer line is read and dropped, so no line costs unbounded
// memory). False at the end of input with nothing read; `ended` says whether
// the line ended with its line end (not cut short by the end of input).
bool ReadBoundedLine(std::istream& in, std::string& line, bool& ended) {
  line.clear();
  ended = false;
  bool any = false;
  for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
    any = true;
    if (c == '\n') return ended = true;
    if (line.size() < kInputBytesKept) line += static_cast<char>(c);
  }
  return any;
}

// Turns terminal echo off for as long as it lives (InputBox on a terminal).
class TEchoOff {
 public:
  explicit TEchoOff(bool active) : active_(active && tcgetattr(STDIN_FILENO, &saved_) == 0) {
    if (!active_) return;
    termios quiet = saved_;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  ~TEchoOff() {
    if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  TEchoOff(const TEchoOff&) = delete;
  TEchoOff& operator=(const TEchoOff&) = delete;

 private:
  termios saved_{};
  bool active_;
};

}  // namespace

struct TConsoleFrontEnd::Window {
  std::uint8_t kind = kPageNew;
  std::unique_ptr<TTextPage> page;
  bool printed = false;
  int printedAs = 0;                 // the number of the question print that showed it
  Area area = Area::None;
  std::vector<std::string> buttons;  // response buttons (titles with '~')
  int defaultIndex = 0;
  std::string caption;               // of the input line or the check boxes
  std::vector<std::string> entries;  // check-box entries
  std::vector<std::string> extras;   // extra buttons ("Hint", "Give Up")
  TChoiceSet chosen;                 // buttons that cannot be pressed
};

struct TConsoleFrontEnd::OptionKey {
  std::string title;
  std::string action;
  OptionKeyProc proc;
  bool enabled = true;
};

TConsoleOptions ConsoleOptionsForStdio() {
  TConsoleOptions options;
  const bool outTerminal = isatty(STDOUT_FILENO) != 0;
  const bool inTerminal = isatty(STDIN_FILENO) != 0;
  if (outTerminal) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 12) {
      options.width = size.ws_col - 2;
    }
  }
  options.charset = LocaleCharset();
  const char* noColor = std::getenv("NO_COLOR");
  // A dumb terminal (or none named) would show the escape sequences as text.
  const char* term = std::getenv("TERM");
  const bool dumb = term == nullptr || *term == '\0' || std::string_view(term) == "dumb";
  options.styled = outTerminal && !dumb && (noColor == nullptr || *noColor == '\0');
  options.echoInput = !inTerminal;
  options.terminalInput = inTerminal;
  options.outputTerminal = outTerminal;
  return options;
}

TConsoleFrontEnd::TConsoleFrontEnd(std::istream& in, std::ostream& out, TConsoleOptions options)
    : in_(in), out_(out), options_(options) {}

TConsoleFrontEnd::~TConsoleFrontEnd() = default;

TConsoleFrontEnd::Window& TConsoleFrontEnd::TopWindow() {
  if (windows_.empty()) {
    windows_.push_back(std::make_unique<Window>());
    windows_.back()->kind = 11;
  }
  return *windows_.back();
}

void TConsoleFrontEnd::OpenPage() {
  windows_.push_back(std::make_unique<Window>());
  TriedChoices().reset();
}

void TConsoleFrontEnd::ClosePage() {
  if (!windows_.empty()) windows_.pop_back();
}

void TConsoleFrontEnd::CloseAllPages() {
  openPicker_ = nullptr;
  windows_.clear();
}

void TConsoleFrontEnd::SetPageKind(std::uint8_t kind) { TopWindow().kind = kind; }

void TConsoleFrontEnd::AskFreeText(const std::string& prompt, const std::string& caption, int,
                                   const std::string& buttons, int defaultIndex,
                                   const std::string& extraButtons) {
  AddText(prompt);
  Window& w = TopWindow();
  w.area = Area::Text;
  w.caption = caption;
  w.buttons = SplitBarList(buttons);
  w.defaultIndex = defaultIndex;
  w.extras = SplitBarList(extraButtons);
  SetPageKind(kQuestionPage);
}

void TConsoleFrontEnd::AskChoice(const std::string& prompt, const std::string& choices,
                                 int defaultIndex, const std::string& extraButtons) {
  AddText(prompt);
  Window& w = TopWindow();
  w.area = Area::Buttons;
  w.buttons.clear();
  for (const std::string& choice : SplitBarList(choices)) w.buttons.push_back(EnsureHotKey(choice));
  w.defaultIndex = defaultIndex;
  w.extras = SplitBarList(extraButtons);
  SetPageKind(kQuestionPage);
}

void TConsoleFrontEnd::AskChooseAll(const std::string& prompt, const std::string& caption,
                                    const std::string& items, const std::string& buttons,
                                    int defaultIndex, const std::string& extraButtons) {
  AddText(prompt);
  Window& w = TopWindow();
  w.area = Area::Checks;
  w.caption = caption;
  w.entries = SplitBarList(items);
  w.buttons = SplitBarList(buttons);
  w.defaultIndex = defaultIndex;
  w.extras = SplitBarList(extraButtons);
  SetPageKind(kQuestionPage);
}

void TConsoleFrontEnd::SetQuestionButtons(const std::string& captions) {
  Window& w = TopWindow();
  for (const std::string& caption : SplitBarList(captions)) w.extras.push_back(caption);
}

void TConsoleFrontEnd::PrintLine(const std::string& line) {
  out_ << Cp437ToCharset(line, options_.charset) << '\n';
}

void TConsoleFrontEnd::PrintRows(const TTextBuffer& text, int width, const std::string& indent) {
  for (const std::string& row : RenderRows(text, width, options_.styled)) {
    PrintLine(row.empty() ? row : indent + row);
  }
}

void TConsoleFrontEnd::PrintPage(const TTextPage* page) {
  PrintLine("");
  if (page == nullptr) return;
  const std::string title = PageTitle(*page);
  if (!title.empty()) PrintLine("== " + title + " ==");
  PrintRows(*page, options_.width, "");
}

bool TConsoleFrontEnd::ReadRawLine(std::string& line, bool echo, bool masked) {
  line.clear();
  bool ended = true;
  do {
    if (inputEnded_ || !ReadBoundedLine(in_, line, ended)) {
      // The prompt's line is ended here: a terminal echoes nothing for
      // Ctrl-D, so what follows would go on after the "> " (the shell's
      // prompt too, when the run ends there).
      if (echo || (options_.terminalInput && !masked)) out_ << '\n';
      out_.flush();
      return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
  } while (IsAnswerComment(line));
  // What the student typed in UTF-8 reaches the lesson in code page 437.
  line = OutsideToCp437(line).substr(0, 255);
  // The line is recorded as it was typed, so a replay reads it the same way.
  if (masked) {
    RecordMaskedAnswer();
  } else {
    RecordAnswerLine(line);
  }
  typedAnswer_ = IsEscapedAnswer(line);
  if (echo) out_ << Cp437ToCharset(line, options_.charset) << '\n';
  // A line typed on a terminal and ended with Ctrl-D has no line end on the
  // screen: the reply would go on after the typed words.
  else if (!ended && options_.terminalInput && !masked) out_ << '\n';
  out_.flush();
  return true;
}

bool TConsoleFrontEnd::ReadAnswer(std::string& line) {
  out_ << kPromptMark;
  if (ReadRawLine(line, options_.echoInput)) return true;
  if (!inputEnded_) {
    inputEnded_ = true;
    PrintLine("[end of input]");
  }
  if (++waitsAfterEnd_ > kMaxWaitsAfterEnd) ShutdownProcedure();
  RunExitProcedure();
  return false;
}

std::vector<std::string> TConsoleFrontEnd::OptionKeyTitles() const {
  std::vector<std::string> titles;
  for (const OptionKey& key : optionKeys_) titles.push_back(key.title);
  return titles;
}

void TConsoleFrontEnd::AddOptionKey(const std::string& title, const std::string& action,
                                    OptionKeyProc proc) {
  const std::string hot = EnsureHotKey(title);
  for (auto it = optionKeys_.begin(); it != optionKeys_.end(); ++it) {
    if (it->title == hot) {
      optionKeys_.erase(it);
      break;
    }
  }
  if (!proc && action.empty()) return;
  optionKeys_.push_back(OptionKey{hot, action, std::move(proc), true});
}

bool TConsoleFrontEnd::RunOptionKeyLine(const std::string& line) {
  if (typedAnswer_ || line.size() != 2 || line[0] != '!') return false;
  const char key = CaptionHotKey(line.substr(1));
  for (std::size_t i = 0; i < optionKeys_.size(); ++i) {
    if (!optionKeys_[i].enabled || CaptionHotKey(optionKeys_[i].title) != key) continue;
    const std::string action = optionKeys_[i].action;
    const OptionKeyProc proc = optionKeys_[i].proc;
    if (!proc) {
      OpenLabelWindow(action, kHelpPage);
      return true;
    }
    optionKeys_[i].enabled = false;
    proc(action);
    // The procedure may have changed the keys; find this one again by title.
    for (OptionKey& k : optionKeys_) {
      if (CaptionHotKey(k.title) == key) k.enabled = true;
    }
    return true;
  }
  return false;
}

void TConsoleFrontEnd::OpenLabelWindow(const std::string& label, std::uint8_t) {
  AddText(label);
  const std::unique_ptr<TTextPage> page = TakePendingPage();
  PrintPage(page.get());
}

void TConsoleFrontEnd::PrintOptionKeys() {
  std::string keys;
  for (const OptionKey& key : optionKeys_) {
    if (key.enabled) keys += "  !" + std::string(1, CaptionHotKey(key.title)) + " " + PlainTitle(key.title);
  }
  if (!keys.empty()) PrintLine("Option keys:" + keys);
}

void TConsoleFrontEnd::PrintResponseArea(const Window& w) {
  PrintOptionKeys();
  if (!w.extras.empty()) PrintLine("Also: " + JoinPlain(w.extras, ", "));
  if (w.area == Area::Text) {
    PrintLine(PlainTitle(w.caption) + ":");
    return;
  }
  if (w.area == Area::Checks) {
    PrintLine(CheckBoxPrompt(w.caption, w.entries));
    return;
  }
  std::string row;
  const bool byCaption = ButtonsShownByCaption(w.buttons);
  for (std::size_t i = 0; i < w.buttons.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    if (!row.empty()) row += "  ";
    if (!byCaption) row += std::to_string(k) + ") ";
    row += OneLineTitle(w.buttons[i]);
    if (k <= kMaxTriedButton && w.chosen.test(static_cast<std::size_t>(k))) row += " (tried)";
    if (k == w.defaultIndex) row += " *";
  }
  PrintLine(row);
}

void TConsoleFrontEnd::RecordButton(const std::string& title, int index) {
  AnswerText() = AnswerCase(PlainTitle(title)).substr(0, 255);
  AnswerIndex() = static_cast<std::int16_t>(index);
  SetVariable("RESPONSE", AnswerText());
}

void TConsoleFrontEnd::RecordText(const std::string& text) {
  AnswerText() = AnswerCase(text).substr(0, 255);
  SetVariable("RESPONSE", AnswerText());
}

void TConsoleFrontEnd::AnswerQuestion(Window& w) {
  // Extra buttons answer with the numbers that follow the response commands.
  constexpr int kExtraIndexBase = 40;
  while (true) {
    PrintResponseArea(w);
    std::string line;
    const bool typed = ReadAnswer(line);
    if (typed && RunOptionKeyLine(line)) {
      PrintPage(w.page.get());
      w.printedAs = ++questionPrints_;
      continue;
    }
    if (typed) {
      if (const int extra = ButtonForCaption(line, w.extras); extra > 0) {
        RecordButton(w.extras[static_cast<std::size_t>(extra - 1)], kExtraIndexBase + extra);
        return;
      }
    }
    if (w.area == Area::Text) {
      const int b = typed ? ButtonForCaption(line, w.buttons) : 0;
      if (b > 1) {
        RecordButton(w.buttons[static_cast<std::size_t>(b - 1)], b);
      } else {
        RecordText(line);
      }
      return;
    }
    if (w.area == Area::Checks) {
      std::vector<int> ticked;
      if (!TickedForAnswer(line, w.entries, ticked)) {
        PrintLine(CheckBoxRefusal(w.entries));
        continue;
      }
      std::string answer;
      for (int k : ticked) {
        if (!answer.empty()) answer += ',';
        answer += PlainTitle(w.entries[static_cast<std::size_t>(k - 1)]);
      }
      RecordText(answer);
      AnswerIndex() = 0;
      return;
    }
    if (w.area == Area::None || w.buttons.empty()) return;
    const int k = ButtonForAnswer(line, w.buttons, w.defaultIndex, w.chosen);
    if (k > 0) {
      RecordButton(w.buttons[static_cast<std::size_t>(k - 1)], k);
      return;
    }
    if (k < 0) {
      PrintLine("That choice was already tried; please choose another.");
    } else if (NumberButtons(w.buttons)) {
      PrintLine("Please answer with one of the numbers shown.");
    } else {
      PrintLine("Please answer with a number, a caption or a letter shown.");
    }
  }
}

void TConsoleFrontEnd::RunPage() {
  Window& w = TopWindow();
  if (std::unique_ptr<TTextPage> page = TakePendingPage()) {
    w.page = std::move(page);
    w.printed = false;
  }
  w.chosen = TriedChoices();
  if (w.kind == kQuestionPage && w.area != Area::None) {
    // A question asked again after another question (a sub-question) is
    // shown again, as its window is still in sight on the desktop.
    if (!w.printed || w.printedAs != questionPrints_) {
      PrintPage(w.page.get());
      w.printedAs = ++questionPrints_;
    }
    w.printed = true;
    AnswerQuestion(w);
    return;
  }
  if (!w.page || w.page->Length() == 0) {
    if (w.kind == kMessagePage || w.kind == kTextPageKind) w.kind = 7;
    return;
  }
  if (!w.printed) PrintPage(w.page.get());
  w.printed = true;
  while (true) {
    PrintOptionKeys();
    PrintLine("(Enter to continue)");
    std::string line;
    if (ReadAnswer(line) && RunOptionKeyLine(line)) {
      PrintPage(w.page.get());
      continue;
    }
    return;
  }
}

void TConsoleFrontEnd::DisplayPicker(TListPicker& picker) {
  openPicker_ = &picker;
  PrintPage(picker.heading.get());
  for (int i = 0; i < picker.Count(); ++i) {
    const std::string shown = TListPicker::DisplayText(picker.items[static_cast<std::size_t>(i)]);
    const std::string number = std::to_string(i + 1);
    const bool numbered = shown.rfind(number + ". ", 0) == 0;
    PrintLine("  " + (numbered ? shown : number + ") " + shown));
    const std::size_t p = static_cast<std::size_t>(i);
    if (picker.twoPane && p < picker.pages.size() && picker.pages[p]) {
      PrintRows(*picker.pages[p], options_.width - 6, "      ");
    }
  }
  if (!picker.prompt.empty()) PrintLine("ESC - " + picker.prompt);
}

int TConsoleFrontEnd::PickerResult(TListPicker& picker, std::string& chosen) {
  chosen.clear();
  while (true) {
    PrintOptionKeys();
    PrintLine("Item number (an empty line leaves the list):");
    std::string line;
    if (!ReadAnswer(line)) return 0;
    // An option key works over a list as over any window; the list is
    // shown again after it.
    if (RunOptionKeyLine(line)) {
      DisplayPicker(picker);
      continue;
    }
    const int n = PickerItemForAnswer(line, picker);
    if (n == 0) return 0;
    if (n > 0) {
      chosen = picker.items[static_cast<std::size_t>(n - 1)];
      return n;
    }
    PrintLine("Please give a number from 1 to " + std::to_string(picker.Count()) + ".");
  }
}

void TConsoleFrontEnd::ClosePicker(TListPicker& picker) {
  if (openPicker_ == &picker) openPicker_ = nullptr;
}

std::string TConsoleFrontEnd::AskExerciseFile(const std::string& title) {
  PrintLine("");
  PrintLine(title);
  PrintLine("Name:");
  out_ << kPromptMark;
  std::string line;
  if (!ReadRawLine(line, options_.echoInput)) return "";
  return line.substr(0, 79);
}

void TConsoleFrontEnd::InfoBox(const std::string& message) {
  PrintLine("");
  PrintLine("[Information]");
  PrintLine(BoxText(message));
}

bool TConsoleFrontEnd::ConfirmBox(const std::string& message) {
  PrintLine("");
  PrintLine("[Warning]");
  PrintLine(BoxText(message));
  while (true) {
    PrintLine("OK or Cancel?");
    out_ << kPromptMark;
    std::string line;
    if (!ReadRawLine(line, options_.echoInput)) {
      if (++waitsAfterEnd_ > kMaxWaitsAfterEnd) ShutdownProcedure();
      // The end of input acts as Enter, the default OK; but the same box
      // again is a retry nobody can mend (a disk that stays write-protected),
      // so it gets Cancel and the run says what was not saved.
      const bool again = message == lastBoxAfterEnd_;
      lastBoxAfterEnd_ = message;
      return !again;
    }
    std::string answer;
    for (char c : line) {
      if (c != ' ') answer += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    if (answer.empty() || answer == "OK" || answer == "O" || answer == "Y" || answer == "YES") return true;
    if (answer == "CANCEL" || answer == "C" || answer == "N" || answer == "NO") return false;
  }
}

int TConsoleFrontEnd::InputBox(const std::string& prompt, std::string& text) {
  PrintLine("");
  PrintLine(BoxText(prompt));
  out_ << kPromptMark;
  out_.flush();
  std::string line;
  bool typed = false;
  {
    const TEchoOff quiet(options_.terminalInput);
    typed = ReadRawLine(line, false, true);
  }
  // The typed text is never repeated: a masked line shows stars.
  out_ << std::string(line.size(), '*') << '\n';
  if (!typed && ++waitsAfterEnd_ > kMaxWaitsAfterEnd) ShutdownProcedure();
  text = line.substr(0, 20);
  return cmOK;
}

void TConsoleFrontEnd::ErrorBox(const std::string& text) {
  PrintLine("");
  PrintLine("[Error]");
  PrintLine(BoxText(text));
  out_.flush();
}

}  // namespace mero
