// The label store: lookup rules, line reading and its one-label cache (counted
// seeks and reads), two open files, SaveCursor/RestoreCursor, listing and the
// prefix query, and opening and closing files by their names.
#include "exercise/label_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "services/configuration.h"
#include "exercise/exercise_text.h"
#include "services/program_end.h"
#include "label_store_fixture.h"
#include "platform/temp_tree.h"

namespace mero {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ExerciseDir;

// The entries are, in order, INTRO, Q1, Q1.Y, Q1.N, DUP, Q1-Y and LAST, seven in all. Tests below
// rely on these positions (DUP is entry 4) and on the line counts, so a label added in the middle
// shifts what they expect. The lower-case :q1.n is listed as :Q1.N and has no lines, since the
// next label follows at once.
const char* const kLesson =
    ":INTRO\r\n"
    "Welcome\r\n"
    "second line\r\n"
    "* a comment\r\n"
    "third line\r\n"
    ":Q1\r\n"
    "Is it?\r\n"
    ":Q1.Y\r\n"
    "Yes!\r\n"
    ":q1.n\r\n"
    ":DUP\r\n"
    "from lesson\r\n"
    ":Q1-Y\r\n"
    "sub\r\n"
    ":LAST\r\n"
    "last one\r\n"
    "end\r\n";

// DUP is also in the lesson, so the order of opening decides which one is read. Q1.X and Q1.A add
// to the tags of a question that is itself only in the lesson. Q1.A is entry 3, counted from zero.
const char* const kExtra =
    ":DUP\r\n"
    "from extra\r\n"
    ":Q1.X\r\n"
    ":Q2\r\n"
    ":Q1.A\r\n"
    "extra a\r\n";

// Gives each test a freshly started store and a directory with both sources. The directory is a
// member, so it is made before SetUp and outlives TearDown: the store stops while its files still
// exist.
class LabelStore : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::StartClean();
    dir.Write("LESSON.TXT", kLesson);
    dir.Write("EXTRA.TXT", kExtra);
  }
  void TearDown() override { testing::StopClean(); }
  // A failed ASSERT_TRUE leaves only this helper; the calling test is marked as failed but goes on
  // to its next line.
  void Open(const std::string& name) { ASSERT_TRUE(FindAndOpenExerciseFile(dir.Path(name))); }
  // An empty name ends the loop, so this works only because the listing never hands out a nameless
  // label. It starts the store's one listing from the beginning, so a listing already in progress
  // loses its place.
  static std::vector<std::string> ListAll() {
    std::vector<std::string> names;
    for (std::string n = FirstLabelName(); !n.empty(); n = NextLabelName()) names.push_back(n);
    return names;
  }

  ExerciseDir dir;
};

TEST_F(LabelStore, LookupIsCaseBlindWithOneOptionalColon) {
  Open("LESSON");
  // Exactly one colon is taken off: "::Q1" still has one left and matches nothing, and ":" leaves
  // the empty name, which is never a label. Blanks count as part of the name, so "Q1 " is missing
  // although Q1 exists.
  const std::vector<std::pair<std::string, bool>> cases = {
      {":Q1", true}, {"q1", true},   {"Q1", true},     {":q1.N", true}, {"Q1-y", true},
      {"", false},   {":", false},   {"::Q1", false},  {"Q1 ", false},  {"NOPE", false},
  };
  for (const auto& [label, exists] : cases) EXPECT_EQ(LabelExists(label), exists) << label;
}

TEST_F(LabelStore, LinesAreNumberedFromOneWithinTheLabel) {
  Open("LESSON");
  struct Case {
    std::string label;
    int n;
    std::string line;
  };
  // The line starting with an asterisk is not counted, so "third line" is number 3 though it
  // stands fourth in the source. Numbers below 1, numbers past the end, a label without lines and
  // a missing label all give the same empty string, so the result alone cannot tell them apart.
  const std::vector<Case> cases = {
      {"INTRO", 1, "Welcome"},  {"INTRO", 2, "second line"}, {"INTRO", 3, "third line"},
      {"INTRO", 4, ""},         {"INTRO", 0, ""},            {"INTRO", -1, ""},
      {":last", 2, "end"},      {"LAST", 3, ""},             {"Q1.N", 1, ""},
      {"NOPE", 1, ""},          {"", 1, ""},                 {"Q1", 1, "Is it?"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetLabelLine(c.label, c.n), c.line) << c.label << " " << c.n;
  EXPECT_EQ(CountLabelLines("INTRO"), 3);
  EXPECT_EQ(CountLabelLines("LAST"), 2);  // the last label ends at the end of the text area
  EXPECT_EQ(CountLabelLines("Q1.N"), 0);
  EXPECT_EQ(CountLabelLines("NOPE"), 0);
}

TEST_F(LabelStore, ReadingInOrderSeeksOnce) {
  Open("LESSON");
  ResetLabelStoreCounters();
  // The first call seeks to the label and reads one line; each later call asks for the line after
  // the cached one and only reads on. That makes one seek and three reads for three lines.
  EXPECT_EQ(GetLabelLine("INTRO", 1), "Welcome");
  EXPECT_EQ(GetLabelLine("INTRO", 2), "second line");
  EXPECT_EQ(GetLabelLine("INTRO", 3), "third line");
  EXPECT_EQ(GetLabelStoreCounters().seeks, 1);
  EXPECT_EQ(GetLabelStoreCounters().reads, 3);

  // Going back re-reads from line 1.
  ResetLabelStoreCounters();
  EXPECT_EQ(GetLabelLine("INTRO", 1), "Welcome");
  EXPECT_EQ(GetLabelStoreCounters().seeks, 1);
  EXPECT_EQ(GetLabelStoreCounters().reads, 1);

  // The name spelt differently starts the label again; the line is still right.
  ResetLabelStoreCounters();
  EXPECT_EQ(GetLabelLine("intro", 2), "second line");
  EXPECT_EQ(GetLabelStoreCounters().seeks, 1);
  EXPECT_EQ(GetLabelStoreCounters().reads, 2);
  // A restart within the same file keeps its handle, so it costs a seek but no open.
  EXPECT_EQ(GetLabelStoreCounters().opens, 0);
}

// Labels near each other come from one block of the file: reading a lesson
// question by question, each with its tag and the sub-question of the one
// before, reads each block about once, and lines that cross a block's end
// or fill a label longer than a block come out whole.
TEST_F(LabelStore, NearbyLabelsShareTheBlocksTheyLieIn) {
  auto lineOf = [](int q, int n) {
    return "Line " + std::to_string(n) + " of question " + std::to_string(q) + " " + std::string(150 + q % 61, 'x');
  };
  std::string text;
  const int questions = 400;
  for (int q = 1; q <= questions; ++q) {
    const std::string name = ":Q" + std::to_string(q);
    text += name + "\r\n" + lineOf(q, 1) + "\r\n" + lineOf(q, 2) + "\r\n";
    text += name + ".Y\r\nRight.\r\n" + name + "-S\r\n";
    // Only question 200 gets a long sub-question: 120 lines of some 190 bytes are about 23,000
    // bytes, more than two blocks of 8192.
    for (int n = 1; n <= (q == 200 ? 120 : 1); ++n) text += lineOf(q, n) + "\r\n";
  }
  dir.Write("BLOCKS.TXT", text);
  Open("BLOCKS");
  // The labels are read from the compiled file, so its size sets the limit on blocks. It can be
  // taken only after Open, which makes that file.
  const auto size = static_cast<long>(std::filesystem::file_size(dir.Path("BLOCKS.MTX")));
  ResetLabelStoreCounters();
  std::string line;
  for (int q = 1; q <= questions; ++q) {
    const std::string name = ":Q" + std::to_string(q);
    ASSERT_TRUE(StartLabel(name, line));
    EXPECT_EQ(line, lineOf(q, 1));
    ASSERT_TRUE(ReadNextLine(line));
    EXPECT_EQ(line, lineOf(q, 2));
    EXPECT_EQ(GetLabelLine(name + ".Y", 1), "Right.");
    // Question 1 has none before it. For the others the reading steps back from question q to the
    // sub-question stored just ahead of it, a backward jump that should not cost a fresh block
    // each time.
    if (q == 1) continue;
    const int before = q - 1;
    int n = 0;
    for (bool more = StartLabel(":Q" + std::to_string(before) + "-S", line); more; more = ReadNextLine(line)) {
      ++n;
      ASSERT_EQ(line, lineOf(before, n));
    }
    // The loop above checks just the lines it is given; without this count a label that ended too
    // early would pass.
    EXPECT_EQ(n, before == 200 ? 120 : 1);
  }
  // The division rounds down, so one of the two spare blocks covers a partly filled last block. A
  // file of 20,000 bytes gives 2 + 2 = 4 where 3 blocks hold it, which leaves room for a single
  // repeated read.
  EXPECT_LE(GetLabelStoreCounters().blocks, size / 8192 + 2);
}

TEST_F(LabelStore, StartLabelAndReadNextLine) {
  Open("LESSON");
  std::string line;
  ASSERT_TRUE(StartLabel(":intro", line));
  EXPECT_EQ(line, "Welcome");
  ASSERT_TRUE(ReadNextLine(line));
  EXPECT_EQ(line, "second line");
  ASSERT_TRUE(ReadNextLine(line));
  EXPECT_EQ(line, "third line");
  EXPECT_FALSE(ReadNextLine(line));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(StartLabel("Q1.N", line));  // exists, but has no lines
}

TEST_F(LabelStore, AMissingLabelNeverYieldsAnotherLabelsLines) {
  Open("LESSON");
  EXPECT_EQ(GetLabelLine("INTRO", 1), "Welcome");
  std::string line;
  // INTRO still has two unread lines here. The failed start must leave no position behind, or the
  // ReadNextLine below would return "second line".
  EXPECT_FALSE(StartLabel("NOPE", line));
  EXPECT_FALSE(ReadNextLine(line));
  EXPECT_EQ(GetLabelLine("INTRO", 1), "Welcome");
  EXPECT_EQ(GetLabelLine("NOPE", 2), "");
  EXPECT_EQ(GetLabelLine("", 1), "");
  EXPECT_EQ(GetLabelLine("", 2), "");
}

TEST_F(LabelStore, FirstOpenFileWinsAndTheHandleFollowsTheLabel) {
  Open("LESSON");
  Open("EXTRA");
  EXPECT_EQ(GetLabelLine("DUP", 1), "from lesson");
  // Reading DUP has put the handle on LESSON, so the counts start from there: one switch to EXTRA
  // for Q1.A and one back for INTRO, hence two opens and two closes.
  ResetLabelStoreCounters();
  EXPECT_EQ(GetLabelLine("Q1.A", 1), "extra a");
  EXPECT_EQ(GetLabelLine("INTRO", 1), "Welcome");
  // One handle: switching files closes one and opens the other.
  EXPECT_EQ(GetLabelStoreCounters().opens, 2);
  EXPECT_EQ(GetLabelStoreCounters().closes, 2);

  // Forgets the open files, so the next two opens set a new search order and DUP now comes from
  // EXTRA.
  InitLabelStore();
  Open("EXTRA");
  Open("LESSON");
  EXPECT_EQ(GetLabelLine("DUP", 1), "from extra");
}

TEST_F(LabelStore, ARepeatedNameInOneFileIsReadFromItsFirstBlock) {
  // Names differing only in case are the same label, yet both entries stay in the index: the
  // prefix query lists :A twice, while lookups and line counts use the first and never join the
  // two blocks.
  dir.Write("TWICE.TXT", ":A\r\nfirst\r\n:B\r\n:a\r\nsecond\r\n");
  Open("TWICE");
  EXPECT_EQ(GetLabelLine("A", 1), "first");
  EXPECT_EQ(CountLabelLines("A"), 1);
  EXPECT_THAT(LabelNamesWithPrefix(":A"), ElementsAre(":A", ":A"));
}

TEST_F(LabelStore, ListingCoversEveryFileInOpeningOrder) {
  dir.Write("A.TXT", ":A\r\n:B\r\n");
  // The lone colon makes a label with an empty name. The listing has to step over it, since an
  // empty string is also its end mark and :D would otherwise be lost.
  dir.Write("C.TXT", ":C\r\n:\r\n:D\r\n");
  Open("A");
  Open("C");
  EXPECT_THAT(ListAll(), ElementsAre(":A", ":B", ":C", ":D"));
  EXPECT_EQ(NextLabelName(), "");
  EXPECT_EQ(FirstLabelName(), ":A");
}

TEST_F(LabelStore, PrefixQueryGivesTheListingsMatchesInItsOrder) {
  Open("LESSON");
  Open("EXTRA");
  // Matches come file by file in entry order, not sorted by name: Y and N from the lesson, then X
  // and A from the extra file.
  EXPECT_THAT(LabelNamesWithPrefix(":Q1."), ElementsAre(":Q1.Y", ":Q1.N", ":Q1.X", ":Q1.A"));
  EXPECT_THAT(LabelNamesWithPrefix(":Q1-"), ElementsAre(":Q1-Y"));
  // The colon may be left out of the prefix, but the names returned still carry it.
  EXPECT_THAT(LabelNamesWithPrefix("Q1-"), ElementsAre(":Q1-Y"));
  EXPECT_THAT(LabelNamesWithPrefix(":q1."), ElementsAre());  // byte for byte
  EXPECT_THAT(LabelNamesWithPrefix(":DUP"), ElementsAre(":DUP", ":DUP"));

  const std::vector<std::string> all = ListAll();
  for (const std::string prefix : {"", ":", ":Q", ":Q1", ":Q1.", ":Q1.Y", ":L", ":ZZ", ":INTROX"}) {
    std::vector<std::string> expected;
    for (const std::string& n : all) {
      // compare cuts its range to the length of the name, so a prefix longer than the name, such
      // as :INTROX against :INTRO, is simply unequal.
      if (n.compare(0, prefix.size(), prefix) == 0) expected.push_back(n);
    }
    EXPECT_EQ(LabelNamesWithPrefix(prefix), expected) << "prefix " << prefix;
  }
}

TEST_F(LabelStore, PrefixQueryMatchesTheListingOnManyRepeatedNames) {
  // Two files with names out of order and repeated, so the name order and
  // the file order differ everywhere.
  for (const char* file : {"ONE.TXT", "TWO.TXT"}) {
    std::string text;
    // Fixed seeds make every run repeat the same names, and a different one for each file keeps
    // the two orders apart.
    unsigned seed = file[0] == 'O' ? 7u : 11u;
    for (int i = 0; i < 600; ++i) {
      seed = seed * 1103515245u + 12345u;
      const unsigned q = (seed >> 16) % 40;
      const char* tags[] = {".A", ".B!", "-A", "-A-1", "", ".HINT", "0"};
      // Forty questions with seven endings give at most 280 names for the 600 labels of a file, so
      // repeats are certain. The ending "0" makes Q1 into Q10, so one name can arise in two ways
      // and the prefix :Q1 is not the same as question 1.
      text += ":Q" + std::to_string(q) + tags[(seed >> 8) % 7] + "\r\nline\r\n";
    }
    dir.Write(file, text);
  }
  Open("ONE");
  Open("TWO");
  const std::vector<std::string> all = ListAll();
  // Twice 600: the listing keeps repeated names, within a file and across files.
  ASSERT_EQ(all.size(), 1200u);
  for (const std::string prefix : {":Q1.", ":Q1-", ":Q10", ":Q3", ":Q39.A", ":Q"}) {
    std::vector<std::string> expected;
    for (const std::string& n : all) {
      if (n.compare(0, prefix.size(), prefix) == 0) expected.push_back(n);
    }
    EXPECT_EQ(LabelNamesWithPrefix(prefix), expected) << "prefix " << prefix;
  }
}

// A label by reference: its file in search order and its entry there.
TEST_F(LabelStore, ReferencesNameTheEntriesOfTheOpenFiles) {
  Open("LESSON");
  Open("EXTRA");
  EXPECT_EQ(OpenFileCount(), 2u);
  EXPECT_EQ(LabelEntryCount(0), 7u);
  EXPECT_EQ(LabelEntryCount(1), 4u);
  TLabelRef ref;
  ASSERT_TRUE(FindLabelRef("dup", ref));
  EXPECT_EQ(ref, (TLabelRef{0, 4}));  // the first file's
  ASSERT_TRUE(FindLabelRef(":Q1.A", ref));
  // File 1 is the second one opened; entry 3 follows DUP, Q1.X and Q2.
  EXPECT_EQ(ref, (TLabelRef{1, 3}));
  EXPECT_EQ(LabelEntryName(ref), "Q1.A");
  EXPECT_FALSE(FindLabelRef("Q1 ", ref));
  EXPECT_FALSE(FindLabelRef(":", ref));
  std::vector<TLabelRef> refs;
  LabelRefsWithPrefix(":Q1.", refs);
  std::vector<std::string> names;
  // Entry names are kept without the colon that the listing and the prefix query put in front, so
  // it is added before comparing.
  for (const TLabelRef& r : refs) names.push_back(":" + std::string(LabelEntryName(r)));
  EXPECT_EQ(names, LabelNamesWithPrefix(":Q1."));
}

// What the store keeps of its lookups and prefix queries is forgotten as
// files open and close.
TEST_F(LabelStore, LookupsAndQueriesFollowTheFilesOpen) {
  Open("LESSON");
  std::vector<TLabelRef> refs;
  // These misses are asked for on purpose before EXTRA is open: if a kept "not found" outlived the
  // opening, the same lookups below would stay false.
  EXPECT_FALSE(LabelExists("Q2"));
  LabelRefsWithPrefix("Q1.", refs);
  EXPECT_EQ(refs.size(), 2u);
  EXPECT_FALSE(LabelExists("Q1.A"));
  Open("EXTRA");
  EXPECT_TRUE(LabelExists("Q2"));
  EXPECT_TRUE(LabelExists("Q1.A"));
  LabelRefsWithPrefix("Q1.", refs);
  // The vector still held two references from the first query. Four, not six, shows that the query
  // replaces its contents and does not append.
  EXPECT_EQ(refs.size(), 4u);
  CloseExerciseFile("EXTRA");
  EXPECT_FALSE(LabelExists("Q2"));
  EXPECT_FALSE(LabelExists("Q1.A"));
  EXPECT_EQ(LabelNamesWithPrefix(":Q1.").size(), 2u);
}

// After a question's tags are listed, looking them up (or a tag it lacks)
// searches no index; a name looked up again is not searched again.
TEST_F(LabelStore, ATagQueryAnswersTheLookupsOfItsNames) {
  Open("LESSON");
  Open("EXTRA");
  EXPECT_EQ(LabelNamesWithPrefix(":Q1.").size(), 4u);
  ResetLabelStoreCounters();
  EXPECT_TRUE(LabelExists("q1.n"));
  // The tag query has found all names starting with Q1., so one that is not among them is known to
  // be missing without a search.
  EXPECT_FALSE(LabelExists(":Q1.HL"));
  EXPECT_EQ(GetLabelLine("Q1.A", 1), "extra a");
  EXPECT_EQ(GetLabelLine(":q1.y", 1), "Yes!");
  EXPECT_EQ(GetLabelStoreCounters().finds, 0);
  EXPECT_EQ(LabelNamesWithPrefix(":DUP").size(), 2u);
  TLabelRef ref;
  ASSERT_TRUE(FindLabelRef("dup", ref));
  EXPECT_EQ(ref, (TLabelRef{0, 4}));  // still the first file's
  EXPECT_EQ(GetLabelStoreCounters().finds, 0);
  // No earlier query covers LAST, so this is the one counted search. The second lookup, spelt with
  // a colon and in small letters, is the same name and uses the kept answer.
  EXPECT_TRUE(LabelExists("LAST"));
  EXPECT_TRUE(LabelExists(":last"));
  EXPECT_EQ(GetLabelStoreCounters().finds, 1);
}

TEST_F(LabelStore, PrefixQueryLeavesAListingInProgressAlone) {
  Open("LESSON");
  EXPECT_EQ(FirstLabelName(), ":INTRO");
  EXPECT_EQ(LabelNamesWithPrefix(":Q1.").size(), 2u);
  // The listing keeps its own position: after INTRO comes Q1, not a name following the last match
  // of the query.
  EXPECT_EQ(NextLabelName(), ":Q1");
}

TEST_F(LabelStore, AnIncludedLabelDoesNotDisturbTheOneBeingRead) {
  Open("LESSON");
  // Through GetLabelLine: the cache starts INTRO again when needed.
  EXPECT_EQ(GetLabelLine("INTRO", 1), "Welcome");
  TLabelCursor saved = SaveCursor();
  EXPECT_EQ(GetLabelLine("LAST", 1), "last one");
  EXPECT_EQ(GetLabelLine("LAST", 2), "end");
  RestoreCursor(saved);
  EXPECT_EQ(GetLabelLine("INTRO", 2), "second line");
  EXPECT_EQ(GetLabelLine("INTRO", 3), "third line");

  // Through ReadNextLine: the restored cursor goes on where it was.
  std::string line;
  ASSERT_TRUE(StartLabel("INTRO", line));
  saved = SaveCursor();
  EXPECT_EQ(CountLabelLines("DUP"), 1);
  RestoreCursor(saved);
  ASSERT_TRUE(ReadNextLine(line));
  EXPECT_EQ(line, "second line");
}

TEST_F(LabelStore, RestoringAnotherCursorDropsTheCacheOfTheIncludedLabel) {
  Open("LESSON");
  EXPECT_EQ(GetLabelLine("INTRO", 1), "Welcome");
  const TLabelCursor saved = SaveCursor();
  EXPECT_EQ(GetLabelLine("LAST", 1), "last one");
  RestoreCursor(saved);
  // The cache still names LAST line 2, but the cursor is INTRO's again.
  EXPECT_EQ(GetLabelLine("LAST", 2), "end");
}

TEST_F(LabelStore, RestoringAcrossFilesReselectsTheFile) {
  Open("LESSON");
  Open("EXTRA");
  std::string line;
  ASSERT_TRUE(StartLabel("INTRO", line));
  const TLabelCursor saved = SaveCursor();
  EXPECT_EQ(GetLabelLine("Q1.A", 1), "extra a");
  // EXTRA is the current file at this point, so the single open counted below is RestoreCursor
  // going back to LESSON itself, before any line is read.
  ResetLabelStoreCounters();
  RestoreCursor(saved);
  EXPECT_EQ(GetLabelStoreCounters().opens, 1);
  ASSERT_TRUE(ReadNextLine(line));
  EXPECT_EQ(line, "second line");
}

TEST_F(LabelStore, OpeningAnOpenExerciseByAnyNameOnlyMakesItCurrent) {
  Open("LESSON");
  Open("EXTRA");
  Open("lesson.txt");
  Open("LESSON.MTX");
  // Neither reopening adds a path or changes the search order; just the current mark, shown as "*
  // " in the dump, moves from EXTRA back to LESSON.
  ASSERT_EQ(OpenExercisePaths().size(), 2u);
  EXPECT_THAT(OpenExercisePaths()[0], HasSubstr("LESSON.MTX"));
  EXPECT_THAT(DumpLabelStore(), HasSubstr("* " + OpenExercisePaths()[0]));
}

TEST_F(LabelStore, ClosingByABareNameAndReadingOnInAnotherFile) {
  Open("EXTRA");
  Open("LESSON");  // current
  ResetLabelStoreCounters();
  CloseExerciseFile("LESSON.TXT");  // opened from a full path
  EXPECT_EQ(OpenExercisePaths().size(), 1u);
  EXPECT_EQ(GetLabelStoreCounters().closes, 1);
  EXPECT_EQ(GetLabelStoreCounters().opens, 1);  // EXTRA, the first file, is current
  EXPECT_FALSE(LabelExists("INTRO"));
  EXPECT_EQ(GetLabelLine("DUP", 1), "from extra");
  // A name that is not open is ignored, and the remaining file stays.
  CloseExerciseFile("NOT-OPEN");
  EXPECT_EQ(OpenExercisePaths().size(), 1u);
  CloseExerciseFile("extra");
  EXPECT_TRUE(OpenExercisePaths().empty());
  EXPECT_EQ(GetLabelLine("DUP", 1), "");
}

TEST_F(LabelStore, AnOpenFileIsNamedByItsWholeFileNameOnly) {
  dir.Write("ON.TXT", ":ON\r\nown label\r\n");
  Open("LESSON");
  Open("ON");
  ASSERT_EQ(OpenExercisePaths().size(), 2u);
  EXPECT_EQ(GetLabelLine("ON", 1), "own label");
  CloseExerciseFile("on");  // ON.MTX is the tail of LESSON.MTX, but not its name
  ASSERT_EQ(OpenExercisePaths().size(), 1u);
  EXPECT_TRUE(LabelExists("INTRO"));
  // Either slash separates.
  std::string dosName = dir.Path("LESSON");
  std::replace(dosName.begin(), dosName.end(), '/', '\\');
  CloseExerciseFile(dosName);
  EXPECT_TRUE(OpenExercisePaths().empty());
}

TEST_F(LabelStore, ACursorOfAClosedFileReadsNothing) {
  Open("LESSON");
  Open("EXTRA");
  std::string line;
  ASSERT_TRUE(StartLabel("Q1.A", line));
  const TLabelCursor saved = SaveCursor();
  CloseExerciseFile("EXTRA");
  // The saved cursor belongs to the second file, which is gone. It must not fall onto the file
  // that is left: reading on gives nothing, while a lookup by name still works.
  RestoreCursor(saved);
  EXPECT_FALSE(ReadNextLine(line));
  EXPECT_EQ(GetLabelLine("INTRO", 2), "second line");
}

TEST_F(LabelStore, MissingExercises) {
  EXPECT_FALSE(FindAndOpenExerciseFile(dir.Path("NOPE")));
  EXPECT_TRUE(OpenExercisePaths().empty());
  // FAIL is reached only if the call returns normally. The call that merely looks for a file
  // reports false; this one ends the program by throwing, with the name as the caller wrote it in
  // the message.
  try {
    OpenExerciseFileOrFail("NOPE");
    FAIL() << "no fatal end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.kind, ProgramEnd::Kind::Fatal);
    EXPECT_NE(end.exitCode, 0);
    EXPECT_THAT(end.message, HasSubstr("Could not find 'NOPE'"));
  }
}

TEST_F(LabelStore, FindsExercisesInTheConfigurationDirectoryByEitherName) {
  TConfigurationInput input;
  input.meroVariable = dir.Root();
  input.currentDirectory = "/";
  InitConfiguration(input);
  ASSERT_TRUE(FindAndOpenExerciseFile("lesson"));
  ASSERT_EQ(OpenExercisePaths().size(), 1u);
  EXPECT_EQ(OpenExercisePaths()[0], ConfigDirectory() + "LESSON.MTX");
  EXPECT_EQ(GetLabelLine("INTRO", 1), "Welcome");

  // Only the compiled file is there: it is found and used.
  std::remove(dir.Path("LESSON.TXT").c_str());
  // The first open left LESSON.MTX behind. Forgetting the open files makes the next call search
  // the directory again rather than find the exercise already open.
  InitLabelStore();
  ASSERT_TRUE(FindAndOpenExerciseFile("LESSON"));
  EXPECT_EQ(GetLabelLine("LAST", 2), "end");
  // An extension other than the compiled one names the source itself, so EXTRA.TXT does not serve
  // for EXTRA.DOC, and nothing in this test has compiled an EXTRA.MTX.
  EXPECT_FALSE(FindAndOpenExerciseFile("EXTRA.DOC"));
}

TEST_F(LabelStore, AnExerciseIsReadFromTheDirectoryItWasFoundIn) {
  // A directory of another spelling (here SITE beside Site) is not the one
  // the file was found in.
  std::filesystem::create_directories(dir.Path("Site"));
  // This needs a file system that tells capitals from small letters; elsewhere both names are one
  // directory and the second write below would replace "found" with "other".
  std::filesystem::create_directories(dir.Path("SITE"));
  dir.Write("Site/LESSON.TXT", ":INTRO\r\nfound\r\n");
  dir.Write("SITE/LESSON.TXT", ":INTRO\r\nother\r\n");
  TConfigurationInput input;
  input.meroVariable = dir.Path("Site");
  input.currentDirectory = "/";
  InitConfiguration(input);
  ASSERT_TRUE(FindAndOpenExerciseFile("lesson"));
  EXPECT_EQ(OpenExercisePaths()[0], dir.Path("Site/") + "LESSON.MTX");
  EXPECT_EQ(GetLabelLine("INTRO", 1), "found");
  EXPECT_TRUE(dir.Exists("Site/LESSON.MTX"));
  EXPECT_FALSE(dir.Exists("SITE/LESSON.MTX"));
  // Up to date now, and opened again: the same file.
  InitLabelStore();
  ASSERT_TRUE(FindAndOpenExerciseFile("lesson"));
  EXPECT_EQ(GetLabelLine("INTRO", 1), "found");
}

TEST_F(LabelStore, TheCurrentDirectorysTextWinsOverACompiledFileFurtherAway) {
  std::filesystem::create_directories(dir.Path("conf"));
  std::filesystem::create_directories(dir.Path("cur"));
  dir.Write("conf/LESSON.TXT", ":INTRO\r\nold\r\n");
  TConfigurationInput input;
  input.meroVariable = dir.Path("conf");
  InitConfiguration(input);
  // Opened once just to have the compiled file made; with its text then removed, conf offers only
  // LESSON.MTX with the old line.
  ASSERT_TRUE(FindAndOpenExerciseFile(dir.Path("conf/LESSON")));  // leaves conf/LESSON.MTX
  std::remove(dir.Path("conf/LESSON.TXT").c_str());
  InitLabelStore();
  dir.Write("cur/LESSON.TXT", ":INTRO\r\nnew\r\n");
  const testing::ScopedChdir in(dir.Path("cur"));
  for (const char* name : {"lesson", "LESSON.TXT"}) {
    // Without this the second name would match the exercise already open, and the search would not
    // run again.
    InitLabelStore();
    ASSERT_TRUE(FindAndOpenExerciseFile(name)) << name;
    EXPECT_EQ(GetLabelLine("INTRO", 1), "new") << name;
  }
  // Where the current directory has neither, the compiled file further away runs.
  std::remove("LESSON.TXT");
  // Opening in cur has compiled a file there as well. Both must go, or that copy would be found
  // first and still give "new".
  std::remove("LESSON.MTX");
  InitLabelStore();
  ASSERT_TRUE(FindAndOpenExerciseFile("lesson"));
  EXPECT_EQ(GetLabelLine("INTRO", 1), "old");
}

TEST(LabelStoreNames, MakeExerciseNames) {
  struct Case {
    std::string name, text, compiled;
  };
  // A missing extension becomes .TXT, and the dot in the directory ex.d does not count as one. For
  // the compiled name only the file part is put in capitals, the directory staying as written. A
  // name that already ends in .MTX, in any case, is used unchanged for both.
  const std::vector<Case> cases = {
      // As written (messages show these); a new compiled file in capitals.
      {"lesson", "lesson.TXT", "LESSON.MTX"},
      {"Lesson.Mtx", "Lesson.Mtx", "Lesson.Mtx"},
      {"lesson.doc", "lesson.doc", "LESSON.MTX"},
      {"c:\\ex.d\\lesson", "c:\\ex.d\\lesson.TXT", "c:\\ex.d\\LESSON.MTX"},
      {"site/LES.MTX", "site/LES.MTX", "site/LES.MTX"},
  };
  for (const Case& c : cases) {
    std::string text, compiled;
    MakeExerciseNames(c.name, text, compiled);
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(compiled, c.compiled) << c.name;
  }
}

}  // namespace
}  // namespace mero
