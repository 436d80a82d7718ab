// Tests of printing: golden printouts (header, 52 rows a page, form feeds,
// overstrikes), page counts, confirmation, files, the print command, errors.
#include "format/print_text.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "services/dialogs.h"
#include "format/print_confirm.h"
#include "format/print_output.h"

namespace mero {
namespace {

namespace fs = std::filesystem;

// Makes a buffer within a single expression, so a test can hand it straight to the print calls.
// Lines in the string end with \r alone.
TTextBuffer Text(const std::string& s) {
  TTextBuffer b;
  b.Append(s);
  return b;
}

// Binary mode keeps CR and LF as they were written. A file that can't be opened reads as an empty
// string, so a missing golden shows up as a mismatch.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Printed bytes in a readable form: CR LF becomes a newline, backspace <BS>,
// form feed <FF>, the header's date and time MM/DD/YY  HH:MM. A CR or LF
// outside a CR LF pair shows as <CR> or <LF>.
std::string Readable(const std::string& raw) {
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    // The length is checked before looking ahead, so a CR as the very last byte counts as a lone
    // one.
    if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
      out += '\n';
      // Steps over the LF of the pair; otherwise it would be reported again as <LF>.
      ++i;
    } else if (c == '\r') {
      out += "<CR>";
    } else if (c == '\n') {
      out += "<LF>";
    } else if (c == '\b') {
      out += "<BS>";
    } else if (c == '\f') {
      out += "<FF>";
    } else {
      out += c;
    }
  }
  // Multiline mode lets ^ match at the start of each line, so the header of every page is masked.
  // The replacement is as long as the stamp, 17 characters, so header widths can still be checked.
  static const std::regex stamp(R"(^\d\d/\d\d/\d\d  \d\d:\d\d  )", std::regex::multiline);
  return std::regex_replace(out, stamp, "MM/DD/YY  HH:MM  ");
}

// Compares with tests/fixtures/format/NAME; MERO_UPDATE_GOLDEN=1 rewrites it.
void ExpectGolden(const std::string& name, const std::string& readable) {
  fs::path path = fs::path(MERO_FIXTURES) / "format" / name;
  if (std::getenv("MERO_UPDATE_GOLDEN") != nullptr) {
    // The unnamed stream closes at the end of this statement, so the comparison below reads the
    // complete new file and then merely confirms the write.
    std::ofstream(path, std::ios::binary) << readable;
  }
  EXPECT_EQ(readable, ReadFile(path)) << name;
}

// Gives each test a directory of its own under /tmp and removes it with its contents on
// destruction, so printouts never leak from one test into another.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/mero_print_XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string File(const std::string& name) const { return (fs::path(path_) / name).string(); }

 private:
  std::string path_;
};

// Records the boxes the print job shows.
class RecordingDialogs : public TDialogs {
 public:
  void InfoBox(const std::string& message) override { infos.push_back(message); }
  // Keeps the message and gives the answer the test has chosen, so both outcomes can be tried
  // without a user.
  bool ConfirmBox(const std::string& message) override {
    confirms.push_back(message);
    return confirmAnswer;
  }
  int InputBox(const std::string&, std::string&) override { return cmCancel; }
  void ErrorBox(const std::string&) override {}
  void ShowBusy(const std::string& message) override { busy.push_back(message); }
  void HideBusy() override {}
  void LockRedraw() override {}
  void UnlockRedraw() override {}

  std::vector<std::string> infos, confirms, busy;
  bool confirmAnswer = true;
};

// Stands in for the page question: it gives one fixed answer and notes the page count of each
// call, so a test can check the number without printing.
class FixedConfirm : public TPrintConfirm {
 public:
  explicit FixedConfirm(bool answer) : answer_(answer) {}
  bool ConfirmPages(int pages) override {
    asked.push_back(pages);
    return answer_;
  }
  std::vector<int> asked;

 private:
  bool answer_;
};

// Printing depends on global state: the settings, the registered dialogs and page question, and
// two environment variables. SetUp puts these in a known state or saves them, and TearDown
// restores them, so the tests can run in any order.
class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitPrintSettings();
    RegisterDialogs(&dialogs);
    RegisterPrintConfirm(&confirm);
    const char* printer = std::getenv("MERO_PRINTER");
    // An optional keeps "not set" apart from "set but empty", as TearDown must unset the variable
    // in the first case.
    savedPrinter_ = printer ? std::optional<std::string>(printer) : std::nullopt;
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
  }
  void TearDown() override {
    // The registered objects are members of this fixture, so they are withdrawn before it is
    // destroyed; otherwise the globals would point at dead objects.
    RegisterPrintConfirm(nullptr);
    RegisterDialogs(nullptr);
    InitPrintSettings();
    if (savedPrinter_) {
      setenv("MERO_PRINTER", savedPrinter_->c_str(), 1);
    } else {
      unsetenv("MERO_PRINTER");
    }
    setenv("PATH", savedPath_.c_str(), 1);
  }

  // PrintBufferTo a fresh file with the given settings; the readable result.
  std::string PrintToFile(const std::string& text, const TPrintSettings& settings, const std::string& title) {
    std::string file = dir.File("out.prn");
    // The golden test prints several times under this one name, so the old file is removed to keep
    // each result on its own.
    fs::remove(file);
    EXPECT_TRUE(PrintBufferTo(Text(text), settings, file, title));
    return Readable(ReadFile(file));
  }

  RecordingDialogs dialogs;
  FixedConfirm confirm{true};
  TempDir dir;

 private:
  std::optional<std::string> savedPrinter_;
  std::string savedPath_;
};

// One text that uses a title, each overstrike style, both item widths, ^E, ^L and centring, so
// that a few settings reach many paths of the printer.
const std::string kStyledText =
    "^TLesson One\r"
    "Plain ^Bbold^B and ^Ua b^U, ^Rrev^R ^Iit^I.\r"
    "\r"
    "^1 item one\r"
    "^12 item twelve\r"
    "^Esingle rule above\r"
    "before the break^Lafter the break\r"
    "^Cab^Ccd";

struct GoldenCase {
  const char* golden;
  uint16_t pageBreaks, format, destination;
};

TEST_F(PrintTest, GoldenPrintouts) {
  const GoldenCase cases[] = {
      {"print_styles.golden", 2, 1, 0},     // overstrikes, page eject at ^L
      {"print_dos_text.golden", 2, 0, 0},   // DOS Text: no overstrikes
      {"print_file_dest.golden", 2, 1, 1},  // File destination: no overstrikes
      {"print_separator.golden", 1, 1, 0},  // ^L as a double rule
      {"print_ignore.golden", 0, 1, 0},     // ^L as a blank row
  };
  for (const auto& c : cases) {
    // Fresh settings for each case, passed as an argument, so no case inherits from the one before
    // and the global settings stay untouched.
    TPrintSettings settings;
    settings.pageBreaks = c.pageBreaks;
    settings.format = c.format;
    settings.destination = c.destination;
    ExpectGolden(c.golden, PrintToFile(kStyledText, settings, "Exercise ONE - Page 3"));
  }
}

// Splits a readable printout into pages at the form-feed lines.
std::vector<std::vector<std::string>> Pages(const std::string& readable) {
  // Starts with one page, so back() is valid before any form feed is seen. Each form feed opens
  // another page, so a printout that ends with one has an extra last entry holding what follows
  // it.
  std::vector<std::vector<std::string>> pages(1);
  std::istringstream in(readable);
  std::string line;
  while (std::getline(in, line)) {
    if (line == "<FF>") {
      pages.emplace_back();
      continue;
    }
    pages.back().push_back(line);
  }
  return pages;
}

TEST_F(PrintTest, FiftyTwoTextRowsPerPage) {
  std::string text;
  // The last line gets no \r, since a final line end would lay out one more, empty row.
  for (int i = 1; i <= 120; ++i) text += "line " + std::to_string(i) + (i < 120 ? "\r" : "");
  auto pages = Pages(PrintToFile(text, TPrintSettings{}, "T"));
  // Three pages, each ended by a form feed; after the last one an empty line.
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[3], std::vector<std::string>{""});
  // The title is centred in 55 columns: 17 for the stamp, 27 + 1 + 27 around the "T", 7 for the
  // page label and 1 digit make 80.
  const std::string header = "MM/DD/YY  HH:MM  " + std::string(27, ' ') + "T" + std::string(27, ' ') + "  Page ";
  EXPECT_EQ(pages[0][1], header + "1");
  EXPECT_EQ(pages[1][2], header + "2");
  EXPECT_EQ(pages[0][1].size(), 80u);
  // Page 1: empty, header, empty, 52 lines. Later pages start with one more
  // empty line (the one after the form feed).
  ASSERT_EQ(pages[0].size(), 3u + 52u);
  EXPECT_EQ(pages[0][3], "line 1");
  EXPECT_EQ(pages[0][54], "line 52");
  ASSERT_EQ(pages[1].size(), 4u + 52u);
  EXPECT_EQ(pages[1][0], "");
  EXPECT_EQ(pages[1][4], "line 53");
  // Two full pages take 104 of the 120 lines, which leaves 16 for the third.
  EXPECT_EQ(pages[2].size(), 4u + 16u);
  EXPECT_EQ(pages[2].back(), "line 120");
}

// An eject doesn't end the page early: "first" and 51 blank lines still make up 52 rows, so the
// form feed comes at the same height on each page. The third entry is only what follows the last
// form feed.
TEST_F(PrintTest, PageEjectFillsThePageWithBlankLines) {
  auto pages = Pages(PrintToFile("first^Lsecond", TPrintSettings{}, ""));
  ASSERT_EQ(pages.size(), 3u);
  ASSERT_EQ(pages[0].size(), 3u + 52u);
  EXPECT_EQ(pages[0][3], "first");
  for (size_t i = 4; i < pages[0].size(); ++i) EXPECT_EQ(pages[0][i], "") << i;
  EXPECT_EQ(pages[1][4], "second");
}

// The number asked is rows / 52 + 1 in whole numbers: 51 rows give 1, 52 give 2, 103 give 2 and
// 104 give 3. Refusing the question also keeps the test from printing anything.
TEST_F(PrintTest, PageCountsAskedBeforePrinting) {
  struct {
    int rows, pages;
  } cases[] = {{1, 1}, {51, 1}, {52, 2}, {103, 2}, {104, 3}};
  PrintSettings().fileName = dir.File("count.prn");
  for (const auto& c : cases) {
    std::string text;
    // Adds one line end fewer than there are rows; the "x" after the loop makes the last row.
    for (int i = 1; i < c.rows; ++i) text += "x\r";
    text += "x";
    FixedConfirm no(false);
    RegisterPrintConfirm(&no);
    EXPECT_EQ(PrintText(Text(text), "t"), TPrintResult::Cancelled);
    ASSERT_EQ(no.asked.size(), 1u);
    EXPECT_EQ(no.asked[0], c.pages) << c.rows;
  }
  // The object registered in the loop is gone by now, so the fixture's own takes its place again.
  RegisterPrintConfirm(&confirm);
  EXPECT_FALSE(fs::exists(PrintSettings().fileName));  // cancelled jobs write nothing
  EXPECT_TRUE(dialogs.infos.empty());
}

TEST_F(PrintTest, PrintTextAppendsToTheFileOfTheSettings) {
  PrintSettings().fileName = dir.File("twice.prn");
  EXPECT_EQ(PrintText(Text("^Bone^B"), "first"), TPrintResult::Printed);
  std::string once = ReadFile(PrintSettings().fileName);
  EXPECT_EQ(PrintText(Text("^Bone^B"), "first"), TPrintResult::Printed);
  std::string twice = ReadFile(PrintSettings().fileName);
  // Both sides go through Readable because the minute in the header may change between the two
  // jobs.
  EXPECT_EQ(Readable(twice), Readable(once + once));
  // Printer destination with a file name keeps the overstrikes.
  EXPECT_NE(once.find("one\b\b\bone"), std::string::npos);
  EXPECT_EQ(dialogs.busy, (std::vector<std::string>{"* Printing first *", "* Printing first *"}));
  EXPECT_TRUE(dialogs.infos.empty());
}

TEST_F(PrintTest, PrintCommandReceivesTheSameBytesAsAFile) {
  std::string received = dir.File("received.prn");
  // dd copies its standard input to the file and prints no statistics, so the file holds just the
  // bytes the command was given.
  setenv("MERO_PRINTER", ("dd status=none of=" + received).c_str(), 1);
  EXPECT_EQ(PrintText(Text(kStyledText), "Title"), TPrintResult::Printed);
  TPrintSettings settings;
  EXPECT_EQ(Readable(ReadFile(received)), PrintToFile(kStyledText, settings, "Title"));
  EXPECT_TRUE(dialogs.infos.empty());
}

TEST_F(PrintTest, FailuresShowTheMessageAndGoOn) {
  // No MERO_PRINTER and neither lp nor lpr on the PATH.
  unsetenv("MERO_PRINTER");
  // With PATH pointing to a directory that doesn't exist, no print program can be found, whatever
  // is installed on the machine.
  setenv("PATH", dir.File("nowhere").c_str(), 1);
  EXPECT_TRUE(PrinterCommand().empty());
  EXPECT_EQ(PrintText(Text("text"), "t"), TPrintResult::Failed);
  // A command that fails, one that does not exist, and an unwritable file.
  setenv("MERO_PRINTER", "false", 1);
  // The usual directories are back, so "false" itself is found and the failure comes from its exit
  // status; it also reads none of the long text sent to it.
  setenv("PATH", "/usr/bin:/bin", 1);
  EXPECT_EQ(PrintText(Text(std::string(20000, 'y')), "t"), TPrintResult::Failed);
  setenv("MERO_PRINTER", dir.File("no-such-printer").c_str(), 1);
  EXPECT_EQ(PrintText(Text("text"), "t"), TPrintResult::Failed);
  // From here on a file name is set, so the job goes to a file and no longer to the command; its
  // directory is missing, so opening it fails.
  PrintSettings().fileName = dir.File("missing-dir/out.prn");
  EXPECT_EQ(PrintText(Text("text"), "t"), TPrintResult::Failed);
  // One message for each of the four failed jobs, with the same wording whatever the cause.
  EXPECT_EQ(dialogs.infos, std::vector<std::string>(4, "Sorry, an error occurred while printing."));
  EXPECT_FALSE(PrintBufferTo(Text("text"), PrintSettings(), PrintSettings().fileName));
  EXPECT_EQ(dialogs.infos.size(), 4u);  // PrintBufferTo leaves the message to its caller
}

// The command would run for 30 seconds without reading its input. The time limit ends the job long
// before that, and it counts as an ordinary failure with the usual message.
TEST_F(PrintTest, HungPrintCommandIsStoppedAndReported) {
  setenv("MERO_PRINTER", "sleep 30", 1);
  SetPrintCommandTimeout(200);
  EXPECT_EQ(PrintText(Text("text"), "t"), TPrintResult::Failed);
  // The limit is global, so it is reset to keep the short one out of later tests.
  SetPrintCommandTimeout(0);
  EXPECT_EQ(dialogs.infos, std::vector<std::string>{"Sorry, an error occurred while printing."});
}

TEST_F(PrintTest, PrintBufferToStandardOutput) {
  std::string captured = dir.File("stdout.prn");
  // The printing happens in a child process, because redirecting stdout here would swallow the
  // test runner's own output.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    FILE* f = std::freopen(captured.c_str(), "wb", stdout);
    bool ok = f != nullptr && PrintBufferTo(Text(kStyledText), TPrintSettings{}, "-", "Exercise ONE - Page 3");
    // _exit doesn't flush stdio buffers, so without this the end of the printout could be lost.
    std::fflush(stdout);
    // Leaves without running destructors or exit handlers: the child shares the fixture's
    // directory by name and must not delete it while the parent still needs it. The status carries
    // the result back.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  // Waiting for the child makes sure the file is complete before it is read.
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The default settings are those of the first golden case, so standard output must match the
  // same file.
  ExpectGolden("print_styles.golden", Readable(ReadFile(captured)));
}

TEST_F(PrintTest, PrintSettingsDefaultsAndFileNameLimit) {
  TPrintSettings& s = PrintSettings();
  EXPECT_EQ(s.pageBreaks, 2);
  EXPECT_EQ(s.format, 1);
  EXPECT_EQ(s.destination, 0);
  EXPECT_EQ(s.fileName, "");
  // A name of 40 characters is cut to the limit of 34 instead of being refused.
  SetPrintFileName(s, std::string(40, 'f'));
  EXPECT_EQ(s.fileName.size(), 34u);
}

// With no page question registered, ConfirmPages falls back to the registered dialogs and passes
// their answer on. The message has "page" for 1 and "pages" for 3.
TEST_F(PrintTest, ConfirmPagesWithoutARegisteredSeamUsesConfirmBox) {
  RegisterPrintConfirm(nullptr);
  dialogs.confirmAnswer = false;
  EXPECT_FALSE(ConfirmPages(1));
  dialogs.confirmAnswer = true;
  EXPECT_TRUE(ConfirmPages(3));
  EXPECT_EQ(dialogs.confirms, (std::vector<std::string>{"This will print 1 page.", "This will print 3 pages."}));
}

// An empty line accepts, while the end of input cancels, so a closed input can't start a print
// job. Case and surrounding blanks don't matter. An unknown answer asks again: "maybe" gets a
// second prompt, then the input ends and the result is false.
TEST(PrintConfirmConsole, AnswersReadFromALine) {
  struct {
    const char* input;
    bool result;
    int prompts;
  } cases[] = {
      {"\n", true, 1},      {"1\n", true, 1},      {"ok\n", true, 1},  {" O \r\n", true, 1},
      {"2\n", false, 1},    {"cancel\n", false, 1}, {"Esc\n", false, 1}, {"", false, 1},
      {"what\n1\n", true, 2}, {"maybe\n", false, 2},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    TStreamPrintConfirm confirm(in, out);
    EXPECT_EQ(confirm.ConfirmPages(3), c.result) << c.input;
    std::string prompt = "Print? 1 Ok, 2 Cancel: ";
    std::string expected = "This will print 3 pages.\n";
    // Only the prompt is repeated after an unknown answer; the line with the page count appears
    // once.
    for (int i = 0; i < c.prompts; ++i) expected += prompt;
    EXPECT_EQ(out.str(), expected) << c.input;
  }
}

}  // namespace
}  // namespace mero
