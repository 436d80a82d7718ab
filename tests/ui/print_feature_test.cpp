// The desktop's print feature: the Print Setup dialog (fields, defaults,
// keys, Cancel), the page-count confirmation, printing the active window to a
// file under its heading, Print offered only while a text window is active,
// and the error box of a failed printout.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app_screen.h"
#include "engine/record_hooks.h"
#include "services/dialogs.h"
#include "services/fatal.h"
#include "exercise/text_helpers.h"
#include "format/print_confirm.h"
#include "format/print_settings.h"
#include "ui/desktop_features.h"
#include "ui/menus.h"
#include "ui/print_window.h"

namespace mero {
namespace {

namespace fs = std::filesystem;
using testing::AppScreen;
using testing::ExpectScreen;

// Stands in for the user-facing boxes so that the tests run without waiting on one. Only the text
// given to InfoBox is kept, in call order; ErrorBox drops its text, so the failure message the
// tests look for in messages has to come through InfoBox.
class RecordingDialogs : public TDialogs {
 public:
  void InfoBox(const std::string& m) override { messages.push_back(m); }
  bool ConfirmBox(const std::string&) override { return true; }
  int InputBox(const std::string&, std::string&) override { return cmCancel; }
  void ErrorBox(const std::string&) override {}
  void ShowBusy(const std::string&) override {}
  void HideBusy() override {}
  void LockRedraw() override {}
  void UnlockRedraw() override {}
  std::vector<std::string> messages;
};

// Supplies two student names, already quoted and joined by a comma, for the heading of a printout.
// The other methods do as little as their signatures allow; LoadPerformance hands its last
// argument straight back.
class NamesKeeper : public TRecordKeeper {
 public:
  bool LoadPerformance(const std::string&, const std::string&, bool r) override { return r; }
  void RecordFirstTry(const std::string&, const std::string&, int) override {}
  void RegisterStudents(const std::string&) override {}
  std::string StudentNames() const override { return "\"ANN\",\"BOB\""; }
  TCumulativeCounters CumulativeCounters() override { return {}; }
  void GoodByeRecords(const TGoodByeRecordInput&) override {}
};

// The application with the print feature, a recording box front end and a
// scratch directory for print files.
struct PrintScreen : AppScreen {
  PrintScreen() {
    InitPrintSettings();
    RegisterDialogs(&dialogs);
    InstallPrintFeature(*app);
    // mkdtemp writes the generated name over the six X characters, so the template has to be a
    // writable array and not a pointer to a literal.
    char tmpl[] = "/tmp/mpXXXXXX";
    dir = mkdtemp(tmpl);
  }
  // The registered pointer refers to a member of this object, so it is cleared here, before the
  // members are destroyed. The settings are shared between tests and go back to their initial
  // state for the next one.
  ~PrintScreen() {
    RegisterDialogs(nullptr);
    RegisterPrintConfirm(nullptr);
    InitPrintSettings();
    fs::remove_all(dir);
  }
  void ShowText(const std::string& title, const std::string& text) {
    Open(title, text);
    app->SetPageKind(kTextPageKind);
    app->ShowCurrentWindow();
  }
  // Binary mode keeps the CR LF pairs and control characters as written. A file that does not
  // exist reads as an empty string, which is why the Cancel test asks the file system instead.
  std::string Printed(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  RecordingDialogs dialogs;
  fs::path dir;
};

TEST(PrintSetup, OpensOnTheRunSettingsWithItsFieldsInPlace) {
  PrintScreen s;
  std::string screen;
  s.term.PushKeys("Alt-F7");
  // The capture is queued between the two keys: it runs while the dialog is up, and Esc then
  // closes it. Reading the screen after Keys returns would miss the dialog.
  s.term.Then([&] { screen = s.Text(); });
  s.Keys("Esc");
  ExpectScreen("print_setup", screen);
  EXPECT_NE(screen.find("Separator \"\u2500\u2500\u2500\u2500\""), std::string::npos) << screen;
}

struct SetupCase {
  const char* name;
  const char* keys;
  TPrintSettings expected;
};

// The fixture holds no state of its own; each case builds a new PrintScreen inside the test body.
class PrintSetupKeys : public ::testing::TestWithParam<SetupCase> {};

TEST_P(PrintSetupKeys, StoresTheChoicesUnlessCancelled) {
  const SetupCase& c = GetParam();
  PrintScreen s;
  // This must follow the construction of s, which initialises the settings. A name other than the
  // default lets the cases tell a kept name from a replaced one.
  SetPrintFileName(PrintSettings(), "OLD.PRN");
  s.Keys(std::string("Alt-F7 ") + c.keys);
  const TPrintSettings& got = PrintSettings();
  EXPECT_EQ(got.pageBreaks, c.expected.pageBreaks);
  EXPECT_EQ(got.format, c.expected.format);
  EXPECT_EQ(got.destination, c.expected.destination);
  EXPECT_EQ(got.fileName, c.expected.fileName);
}

// In EveryField, Up takes the first number from 2 to 1, Tab Up the second from 1 to 0, Tab Down
// the third from 0 to 1, and Backspace with X turns OLD.PRN into OLD.PRX. In IgnoreAndTypedName
// the typed text replaces the old name without any deleting and is cut after 34 characters. In
// CancelButtonCancels the fifth Tab lands on Cancel, so the Up before it is discarded.
INSTANTIATE_TEST_SUITE_P(
    Print, PrintSetupKeys,
    ::testing::Values(
        SetupCase{"OkKeepsDefaults", "Enter", {2, 1, 0, "OLD.PRN"}},
        SetupCase{"EveryField", "Up Tab Up Tab Down Tab End Backspace \"X\" Enter", {1, 0, 1, "OLD.PRX"}},
        SetupCase{"IgnoreAndTypedName", "Up Up Tab Tab Tab \"a-very-long-file-name-that-is-cut-at-34.prn\" Enter",
                  {0, 1, 0, "a-very-long-file-name-that-is-cut-"}},
        SetupCase{"EscCancels", "Up Tab Up Esc", {2, 1, 0, "OLD.PRN"}},
        SetupCase{"CancelButtonCancels", "Up Tab Tab Tab Tab Tab Enter", {2, 1, 0, "OLD.PRN"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The printout with the header's date and time replaced, CR LF as newlines,
// backspaces as <BS> and form feeds as <FF>.
std::string Readable(std::string raw) {
  raw = std::regex_replace(raw, std::regex(R"(\d\d/\d\d/\d\d  \d\d:\d\d)"), "MM/DD/YY  HH:MM");
  std::string out;
  for (char c : raw) {
    if (c == '\r') continue;
    if (c == '\b') out += "<BS>";
    else if (c == '\f') out += "<FF>";
    else out += c;
  }
  return out;
}

TEST(PrintWindow, PrintsTheActivePageToTheFileUnderItsHeading) {
  PrintScreen s;
  NamesKeeper keeper;
  RegisterRecordKeeper(&keeper);
  SetExerciseName("WATER");
  s.ShowText("Clouds", "A ^Bbold^B word.\rNext line.");
  std::string confirm;
  const std::string name = (s.dir / "OUT.PRN").string();
  // The file name typed into Print Setup; Printer with Styles keeps the overstrikes.
  s.term.PushKeys("Alt-F7 Tab Tab Tab \"" + name + "\" Enter Shift-F7");
  // Runs after Shift-F7 and before the Enter below, so it sees the confirmation and not the
  // finished job.
  s.term.Then([&] { confirm = s.Text(); });
  s.Keys("Enter");
  // The keeper is a local object, so its pointer must be withdrawn before the test returns.
  RegisterRecordKeeper(nullptr);
  SetExerciseName("");
  ExpectScreen("print_confirm", confirm);
  // Header: date and time, the heading centred in 80 - 17 - 8 columns, the page number.
  const std::string header =
      "MM/DD/YY  HH:MM  " + CenterInWidth("\"ANN\",\"BOB\" WATER-\"Clouds\"", 55) + "  Page 1";
  // Bold is printed by overstriking: the four letters, four backspaces, then the same letters
  // again. The \r in the page text comes out as a line end, and a form feed closes the page.
  EXPECT_EQ(Readable(s.Printed("OUT.PRN")),
            "\n" + header + "\n\nA bold<BS><BS><BS><BS>bold word.\nNext line.\n<FF>\n\n");
  EXPECT_TRUE(s.dialogs.messages.empty());
}

TEST(PrintWindow, FileDestinationPrintsPlainTextAndCancelPrintsNothing) {
  PrintScreen s;
  s.ShowText("Clouds", "A ^Bbold^B word.");
  SetPrintFileName(PrintSettings(), (s.dir / "PLAIN.PRN").string());
  PrintSettings().destination = 1;
  s.Keys("Shift-F7 Enter");
  // The newlines on both sides make the whole row match, so a backspace from overstriking would
  // fail the search.
  EXPECT_NE(Readable(s.Printed("PLAIN.PRN")).find("\nA bold word.\n"), std::string::npos);
  SetPrintFileName(PrintSettings(), (s.dir / "NONE.PRN").string());
  s.Keys("Shift-F7 Esc");
  // A new name is needed here, since PLAIN.PRN already exists from the first job.
  EXPECT_FALSE(fs::exists(s.dir / "NONE.PRN"));
  // A file that cannot be opened: the job ends with the error box.
  SetPrintFileName(PrintSettings(), (s.dir / "NO/SUCH/DIR.PRN").string());
  s.Keys("Shift-F7 Enter");
  // Comparing the whole list also shows that neither the finished job nor the cancelled one put up
  // a message.
  EXPECT_EQ(s.dialogs.messages, std::vector<std::string>{"Sorry, an error occurred while printing."});
}

TEST(PrintWindow, ConfirmationCountsFiftyTwoRowsAsTwoPages) {
  PrintScreen s;
  std::string rows;
  for (int i = 1; i <= 52; ++i) rows += "Row " + std::to_string(i) + "\r";
  // Drops the last \r so that the text ends with row 52 and not with an empty row after it.
  rows.pop_back();
  s.ShowText("Long", rows);
  SetPrintFileName(PrintSettings(), (s.dir / "LONG.PRN").string());
  bool asked = false;
  s.term.PushKeys("Shift-F7");
  s.term.Then([&] { asked = s.term.Shows("This will print 2 pages."); });
  s.Keys("Esc");
  EXPECT_TRUE(asked);
}

TEST(PrintWindow, PrintIsOfferedOnlyWhileATextWindowIsActive) {
  PrintScreen s;
  s.app->Idle();
  // Print Setup needs no window, so it is offered even while Print is not.
  EXPECT_TRUE(tui::CommandEnabled(cmPrintSetup));
  EXPECT_FALSE(tui::CommandEnabled(cmPrint));
  s.ShowText("Clouds", "Text.");
  EXPECT_TRUE(tui::CommandEnabled(cmPrint));
  s.app->ClosePage();
  EXPECT_FALSE(tui::CommandEnabled(cmPrint));
}

// The blank belongs to the names and is added only when there are some. Names arrive already
// quoted, while the title gets its quotes from PrintHeading.
TEST(PrintWindow, HeadingOfAnAnonymousRunHasNoLeadingBlank) {
  EXPECT_EQ(PrintHeading("", "WATER", "Clouds"), "WATER-\"Clouds\"");
  EXPECT_EQ(PrintHeading("\"ANN\"", "WATER", "Clouds"), "\"ANN\" WATER-\"Clouds\"");
}

}  // namespace
}  // namespace mero
