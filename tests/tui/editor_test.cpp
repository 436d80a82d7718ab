// The editor view and file editor window: typing, deleting and cursor keys,
// Shift selections, cut, copy and paste through the shared clipboard, undo,
// the commands it enables, and loading and saving files with their errors.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "screen_fixture.h"
#include "tui/desktop.h"
#include "tui/editor_file.h"

namespace tui {
namespace {

using testing::Screen;

struct EditorScreen : Screen {
  explicit EditorScreen(int w = 80, int h = 25) : Screen(w, h) {
    SetEditorClipboard(&clipboard);
    SetEditorDialog([this](int kind, std::string& info) -> Command {
      asked.push_back(kind);
      if (kind == edSaveAs) {
        if (saveAsName.empty()) return cmCancel;
        info = saveAsName;
        return cmOK;
      }
      return answer;
    });
  }
  ~EditorScreen() {
    SetEditorDialog({});
    SetEditorClipboard(nullptr);
  }
  EditWindow& Open(const std::string& name = "") {
    window = new EditWindow(app->GetDesktop()->GetExtent(), name, wnNoNumber);
    app->GetDesktop()->Insert(window);
    return *window;
  }
  Editor& Ed() { return *window->editor; }
  // Runs the keys; the loop ends with cmOK, which asks nothing of a modified text.
  void Keys(std::string_view keys) {
    term.PushKeys(keys);
    term.Then([this] { app->EndModal(cmOK); });
    app->Run();
  }
  std::string clipboard;
  std::vector<int> asked;
  std::string saveAsName;
  Command answer = cmCancel;
  EditWindow* window = nullptr;
};

TEST(EditorKeys, TypingDeletingAndMovingTheCursor) {
  struct Case {
    const char* keys;
    const char* text;
    Point cursor;
  } cases[] = {
      {"\"abc\" Enter \"de\"", "abc\rde", {2, 1}},
      {"\"abc\" Left Left Backspace \"X\"", "Xbc", {1, 0}},
      {"\"abc\" Home Del End \"!\"", "bc!", {3, 0}},
      {"\"abcdef\" Enter \"ab\" Enter \"abcdef\" Up Up", "abcdef\rab\rabcdef", {6, 0}},  // Up keeps the column
      {"\"one two\" Ctrl-Left \"x\"", "one xtwo", {5, 0}},
      {"\"abc\" Enter Backspace Backspace", "ab", {2, 0}},  // Backspace joins lines
      {"\"hello\" Shift-Left Shift-Left \"p!\"", "help!", {5, 0}},  // typing replaces the selection
      {"\"a\" Tab \"b\"", "a\tb", {9, 0}},
      {"Backspace Del Left Up", "", {0, 0}},  // nothing to delete or move to
  };
  for (const Case& c : cases) {
    EditorScreen s;
    s.Open();
    s.Keys(c.keys);
    EXPECT_EQ(s.Ed().Text(), c.text) << c.keys;
    EXPECT_EQ(s.Ed().CursorLocation(), c.cursor) << c.keys;
  }
}

TEST(EditorKeys, ShowsTheTextAndScrollsToTheCursor) {
  EditorScreen s(40, 8);
  s.Open();
  s.Keys("\"first\" Enter \"second\" Enter \"third\" Enter \"fourth\" Enter \"fifth\" Enter \"sixth\"");
  const std::string text = s.Text();
  EXPECT_NE(text.find("Untitled"), std::string::npos) << text;
  EXPECT_EQ(text.find("first"), std::string::npos) << text;  // scrolled past it
  EXPECT_NE(text.find("sixth"), std::string::npos) << text;
}

TEST(EditorClipboard, CutCopyPasteAndUndoGoThroughTheSharedClipboard) {
  EditorScreen s;
  s.Open();
  s.Keys("\"one two\" Home Shift-Right Shift-Right Shift-Right Ctrl-Ins");
  EXPECT_EQ(s.clipboard, "one");
  EXPECT_TRUE(CommandEnabled(cmCut));
  EXPECT_TRUE(CommandEnabled(cmPaste));
  s.Keys("End Shift-Ins");
  EXPECT_EQ(s.Ed().Text(), "one twoone");
  s.Keys("Home Shift-End Shift-Del");
  EXPECT_EQ(s.Ed().Text(), "");
  EXPECT_EQ(s.clipboard, "one twoone");
  EXPECT_FALSE(CommandEnabled(cmCut));
  s.app->PutEvent(Event::Cmd(cmUndo));
  s.Keys("");
  EXPECT_EQ(s.Ed().Text(), "one twoone");
  // A text copied elsewhere is what the clipboard's editor shows; it is not typed into.
  s.clipboard = "from a page\r";
  auto* clip = new EditWindow(s.app->GetDesktop()->GetExtent(), "", wnNoNumber);
  clip->editor->UseClipboard();
  clip->UpdateTitle();
  s.app->GetDesktop()->Insert(clip);
  s.Keys("\"typed\" Backspace");
  EXPECT_EQ(clip->editor->Text(), "from a page\r");
  EXPECT_NE(s.Text().find("Clipboard"), std::string::npos);
  EXPECT_FALSE(CommandEnabled(cmSave));
  EXPECT_FALSE(CommandEnabled(cmPaste));
  s.clipboard = "a later copy\rof two rows\r";  // replaced behind the editor's back
  const std::string shown = s.Text();
  EXPECT_NE(shown.find("of two rows"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("from a page"), std::string::npos) << shown;
}

TEST(EditorClipboard, LeavingTheEditorTakesItsCommandsAway) {
  EditorScreen s;
  s.Open();
  s.Keys("\"ab\" Shift-Left");
  EXPECT_TRUE(CommandEnabled(cmCopy));
  EXPECT_TRUE(CommandEnabled(cmSave));
  s.Ed().Owner()->SetState(sfActive, false);
  EXPECT_FALSE(CommandEnabled(cmCopy));
  EXPECT_FALSE(CommandEnabled(cmSave));
}

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class EditorFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("mero-editor-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir, ec);
  }
  std::string Path(const char* name) { return (dir / name).string(); }
  std::filesystem::path dir;
};

TEST_F(EditorFile, LoadsAnyLineEndsAndSavesCrLf) {
  std::ofstream(Path("notes.txt"), std::ios::binary) << "dos\r\nunix\nold mac\rlast";
  EditorScreen s;
  EditWindow& w = s.Open(Path("notes.txt"));
  EXPECT_EQ(w.editor->Text(), "dos\runix\rold mac\rlast");
  EXPECT_EQ(w.Title(), Path("notes.txt"));
  s.Keys("Ctrl-PgDn \"!\" F2");
  s.app->PutEvent(Event::Cmd(cmSave));
  s.Keys("");
  EXPECT_EQ(Slurp(Path("notes.txt")), "dos\r\nunix\r\nold mac\r\nlast!");
  EXPECT_FALSE(w.editor->modified);
  EXPECT_TRUE(s.asked.empty());
}

TEST_F(EditorFile, UntitledSaveAsksForANameAndKeepsTheTextWhenRefused) {
  EditorScreen s;
  EditWindow& w = s.Open();
  s.Keys("\"line\" Enter");
  EXPECT_FALSE(w.editor->Save());  // no name chosen
  EXPECT_EQ(s.asked, std::vector<int>{edSaveAs});
  EXPECT_EQ(w.Title(), "Untitled");
  EXPECT_TRUE(w.editor->modified);
  s.saveAsName = Path("new.txt");
  EXPECT_TRUE(w.editor->Save());
  EXPECT_EQ(Slurp(Path("new.txt")), "line\r\n");
  EXPECT_EQ(w.Title(), Path("new.txt"));
}

TEST_F(EditorFile, FileErrorsAreReportedAndNothingIsLost) {
  EditorScreen s;
  {
    // A directory cannot be read as a notes file: the window is not valid.
    EditWindow w(Rect(0, 0, 40, 10), dir.string(), wnNoNumber);
    EXPECT_FALSE(w.Valid(cmValid));
    EXPECT_EQ(s.asked, std::vector<int>{edReadError});
  }
  s.asked.clear();
  EditWindow& w = s.Open(Path("missing.txt"));  // a new file of that name
  EXPECT_TRUE(w.Valid(cmValid));
  s.Keys("\"keep\"");
  // Saving under a name in a missing directory fails: the name and the text stay.
  s.saveAsName = Path("nodir/x.txt");
  EXPECT_FALSE(w.editor->SaveAs());
  EXPECT_EQ(s.asked, (std::vector<int>{edSaveAs, edCreateError}));
  EXPECT_EQ(w.editor->fileName, Path("missing.txt"));
  EXPECT_TRUE(w.editor->modified);
  EXPECT_EQ(w.editor->Text(), "keep");
  // Closing a modified text asks; Cancel keeps the window, No lets it go.
  s.asked.clear();
  w.editor->modified = true;
  s.answer = cmCancel;
  EXPECT_FALSE(w.Valid(cmClose));
  s.answer = cmNo;
  EXPECT_TRUE(w.Valid(cmClose));
  EXPECT_EQ(s.asked, (std::vector<int>{edSaveModify, edSaveModify}));
}

// Notes keep the encoding of their file: UTF-8 text is shown as its
// characters and written back as UTF-8, code page 437 stays code page 437,
// and a file of plain ASCII (or new, or untitled notes) is written in the
// locale's.
TEST_F(EditorFile, NotesAreReadAndWrittenInTheEncodingOfTheirFile) {
  const char* savedLang = std::getenv("LC_ALL");
  const std::string restore = savedLang != nullptr ? savedLang : "";
  const struct {
    const char* locale;
    const char* file;
    const char* text;   // in code page 437
    const char* saved;  // after typing "\x82" (é) at the end
  } cases[] = {
      {"C.UTF-8", "Gr\xC3\xBC\xC3\x9F" "e \xC2\xBD\n", "Gr\x81\xE1" "e \xAB\r", "Gr\xC3\xBC\xC3\x9F" "e \xC2\xBD\r\n\xC3\xA9"},
      {"C", "Gr\xC3\xBC\xC3\x9F" "e\n", "Gr\x81\xE1" "e\r", "Gr\xC3\xBC\xC3\x9F" "e\r\n\xC3\xA9"},
      {"C.UTF-8", "caf\x82\n", "caf\x82\r", "caf\x82\r\n\x82"},
      {"C.UTF-8", "plain\n", "plain\r", "plain\r\n\xC3\xA9"},
      {"C", "plain\n", "plain\r", "plain\r\n\x82"},
      {"C.UTF-8", nullptr, "", "\xC3\xA9"},  // untitled notes, saved under a name
      {"C", nullptr, "", "\x82"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + (c.file != nullptr ? c.file : "untitled"));
    ::setenv("LC_ALL", c.locale, 1);
    std::filesystem::remove(Path("enc.txt"));
    if (c.file != nullptr) std::ofstream(Path("enc.txt"), std::ios::binary) << c.file;
    EditorScreen s;
    s.saveAsName = Path("enc.txt");
    EditWindow& w = c.file != nullptr ? s.Open(Path("enc.txt")) : s.Open();
    EXPECT_EQ(w.editor->Text(), c.text);
    s.Keys("Ctrl-PgDn \"\x82\"");
    s.app->PutEvent(Event::Cmd(cmSave));
    s.Keys("");
    EXPECT_EQ(Slurp(Path("enc.txt")), c.saved);
  }
  if (savedLang != nullptr) ::setenv("LC_ALL", restore.c_str(), 1);
  else ::unsetenv("LC_ALL");
}

TEST(EditorFileText, LineEndsBothWays) {
  EXPECT_EQ(TextOfFile("a\r\nb\nc\rd\r\n"), "a\rb\rc\rd\r");
  EXPECT_EQ(FileOfText("a\rb\r"), "a\r\nb\r\n");
  EXPECT_EQ(TextOfFile(FileOfText("x\ry")), "x\ry");
}

}  // namespace
}  // namespace tui
