// The start-up configuration: MERO variable, -MERO option, the upward search for
// MEROCONF, the site code and the DATA subdirectory, in temporary trees.
#include "services/configuration.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "services/fatal.h"
#include "platform/directory_cache.h"
#include "platform/temp_tree.h"

namespace mero {
namespace {

using testing::TempTree;

// Each test builds a temporary tree, describes a start-up in a TConfigurationInput or in the
// process's own environment, runs InitConfiguration and reads the outcome back through the
// getters. That outcome is state shared by the whole process: a further InitConfiguration replaces
// it, and DoneConfiguration closes each test. The main table covers how the directory is chosen
// and how its real spelling, the site code and the data directory follow from the choice. The
// later tests take narrower rules, such as length limits and resets.
struct SearchCase {
  const char* name;
  std::vector<std::string> files;  // files to make, relative to the tree ("dir/" = directory)
  std::string cwd;                 // current directory, relative to the tree
  std::string mero;                // MERO variable; "@" stands for the tree root
  std::vector<std::string> args;   // "@" stands for the tree root
  std::string configDir;           // expected, "@" = tree root; "" = none
  std::string siteCode;
  std::string dataDir;
};

// Only the first @ is replaced, and text without one comes back unchanged, so an empty expectation
// stays empty. With the root /tmp/t, "C:@\\net" becomes C:/tmp/t\net, which puts a drive in front
// of a full path.
std::string Rooted(const std::string& s, const TempTree& tree) {
  std::string out = s;
  const auto at = out.find('@');
  if (at != std::string::npos) out.replace(at, 1, tree.Root());
  return out;
}

// The search covers the current directory and four parents. From a/1/2/3/4 the fourth parent is a,
// but from a/1/2/3/4/5 it is a/1, so a/MEROCONF goes unseen. Rows that expect a failed search
// start deep enough to keep it inside the tree.
TEST(ConfigurationSearch, FindsTheConfigurationDirectory) {
  const SearchCase cases[] = {
      {"in the current directory: empty prefix", {"a/MEROCONF"}, "a", "", {}, "", "SITE01", ""},
      {"current directory with DATA", {"a/MEROCONF", "a/DATA/"}, "a", "", {}, "", "SITE01", "DATA/"},
      {"two levels up", {"a/MEROCONF", "a/b/c/"}, "a/b/c", "", {}, "@/a/", "SITE01", "@/a/"},
      {"four levels up", {"a/MEROCONF", "a/1/2/3/4/"}, "a/1/2/3/4", "", {}, "@/a/", "SITE01", "@/a/"},
      {"five levels up is too far", {"a/MEROCONF", "a/1/2/3/4/5/"}, "a/1/2/3/4/5", "", {}, "", "", ""},
      {"nearest wins", {"a/MEROCONF", "a/b/MEROCONF", "a/b/c/"}, "a/b/c", "", {}, "@/a/b/", "SITE01", "@/a/b/"},
      {"found case-blind", {"a/meroconf", "a/b/"}, "a/b", "", {}, "@/a/", "SITE01", "@/a/"},
      {"data subdirectory case-blind", {"a/MEROCONF", "a/Data/", "a/b/"}, "a/b", "", {}, "@/a/", "SITE01", "@/a/Data/"},
      {"not found: DATA of the current directory", {"x/1/2/3/4/DATA/"}, "x/1/2/3/4", "", {}, "", "", "DATA/"},
      {"variable, no MEROCONF there", {"Net/", "w/"}, "w", "@\\NET", {}, "@/Net/", "", "@/Net/"},
      {"variable with a drive", {"Net/DATA/", "w/"}, "w", "C:@\\net", {}, "@/Net/", "", "@/Net/DATA/"},
      {"variable relative to the current directory", {"w/site/"}, "w", "SITE", {}, "@/w/site/", "", "@/w/site/"},
      {"variable dir with MEROCONF", {"Net/MEROCONF", "w/"}, "w", "@/NET/", {}, "@/Net/", "SITE01", "@/Net/"},
      {"variable skips the search", {"w/MEROCONF", "e/"}, "w", "@/e", {}, "@/e/", "", "@/e/"},
      {"option overrides the variable", {"Net/", "Site/", "w/"}, "w", "@/net", {"X", "-mero", "@\\SITE", "LESSON"},
       "@/Site/", "", "@/Site/"},
      {"last pair wins", {"s1/", "s2/", "w/"}, "w", "", {"-MERO", "@/s1", "-Mero", "@/s2"}, "@/s2/", "", "@/s2/"},
      {"option as the last argument is ignored", {"Net/", "w/"}, "w", "@/Net", {"LESSON", "-MERO"}, "@/Net/", "",
       "@/Net/"},
      {"option with a parent spelling", {"a/b/"}, "a/b", "", {"-MERO", "..\\"}, "@/a/", "", "@/a/"},
  };
  for (const SearchCase& c : cases) {
    TempTree tree;
    for (const std::string& f : c.files) {
      // The trailing slash alone decides between directory and file, and an entry must not be
      // empty because back() needs a character.
      if (f.back() == '/') {
        tree.Dir(f);
      } else {
        tree.File(f, "SITE01\r\n");
      }
    }
    TConfigurationInput input;
    input.currentDirectory = tree.Path(c.cwd);
    // The root becomes part of the variable, which is cut to 79 characters, so the temporary root
    // must be short enough for the whole path to fit.
    input.meroVariable = Rooted(c.mero, tree);
    for (const std::string& a : c.args) input.args.push_back(Rooted(a, tree));
    InitConfiguration(input);
    // An empty directory is ambiguous by itself: the first row expects it with MEROCONF found in
    // the current directory, the five-level row with nothing found. The site code tells the two
    // apart.
    EXPECT_EQ(ConfigDirectory(), Rooted(c.configDir, tree)) << c.name;
    EXPECT_EQ(DataDirectory(), Rooted(c.dataDir, tree)) << c.name;
    EXPECT_EQ(SiteCode(), c.siteCode) << c.name;
  }
  DoneConfiguration();
}

TEST(ConfigurationSearch, SiteCodeIsTheFirstSixCharactersOfLineOne) {
  struct Case {
    std::string contents;
    std::string site;
  } cases[] = {
      {"LAB-12-NORTH\r\nsecond line\r\n", "LAB-12"},
      {"AB\nrest", "AB"},
      {"", ""},
      {"\r\nLATER", ""},
      {"X\x1a" "YZ", "X"},
  };
  // Besides the six-character limit, a line break or the byte 0x1A ends the code early, and an
  // empty first line gives an empty code without looking at line two.
  for (const Case& c : cases) {
    TempTree tree;
    tree.File("site/MEROCONF", c.contents);
    TConfigurationInput input;
    input.meroVariable = tree.Path("site");
    InitConfiguration(input);
    EXPECT_EQ(SiteCode(), c.site) << c.contents;
    EXPECT_EQ(ConfigDirectory(), tree.Path("site") + "/");
  }
  DoneConfiguration();
}

TEST(ConfigurationSearch, CopyDrivesAndShellSwitch) {
  TempTree tree;
  // Four levels below w, so the failing search ends at w and cannot meet a MEROCONF outside the
  // tree.
  tree.Dir("w/1/2/3/4");
  TConfigurationInput input;
  input.currentDirectory = tree.Path("w/1/2/3/4");
  input.programDirectory = "/opt/mero/bin";
  input.installDataDirectory = "/usr/share/mero/";
  InitConfiguration(input);
  EXPECT_TRUE(ConfigurationSearchFailed());
  EXPECT_EQ(CopyDrives(), "");
  EXPECT_TRUE(ShellAllowed());
  EXPECT_EQ(ProgramDirectoryOfRun(), "/opt/mero/bin/");
  EXPECT_EQ(InstallDataDirectory(), "/usr/share/mero/");
  // 62 characters go in and 52 come out, in upper case: AB and the first 50 of the 60 letters.
  SetCopyDrives("ab" + std::string(60, 'c'));
  EXPECT_EQ(CopyDrives(), "AB" + std::string(50, 'C'));
  SetShellAllowed(false);
  EXPECT_FALSE(ShellAllowed());
  // Both settings were changed above, so this second start shows that initialising restores the
  // defaults.
  InitConfiguration(input);
  EXPECT_EQ(CopyDrives(), "");
  EXPECT_TRUE(ShellAllowed());
  DoneConfiguration();
}

TEST(ConfigurationSearch, TheRealVariableIsNamedMero) {
  TempTree tree;
  tree.File("Site/MEROCONF", "REAL01\r\n");
  // Copied into a string before setenv, which may invalidate the pointer getenv returned.
  const std::string old = getenv("MERO") != nullptr ? getenv("MERO") : "";
  setenv("MERO", (tree.Root() + "\\SITE").c_str(), 1);
  InitConfiguration(std::vector<std::string>{"LESSON"});
  EXPECT_EQ(ConfigDirectory(), tree.Path("Site") + "/");
  EXPECT_EQ(SiteCode(), "REAL01");
  if (old.empty()) {
    unsetenv("MERO");
  } else {
    setenv("MERO", old.c_str(), 1);
  }
  DoneConfiguration();
}

TEST(ConfigurationSearch, FromTheProcessDirectoryTheRootIsLookedInOnce) {
  // The search from the current directory of the process: from a directory
  // fewer than four levels below the root, the prefixes that climb past the
  // root name it again, and it is read once; a MEROCONF one level up is found.
  TempTree tree;
  tree.File("MEROCONF", "UP0001\r\n");
  tree.Dir("Lessons");
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(tree.Path("Lessons").c_str()), 0);
  InitConfiguration(std::vector<std::string>{"LESSON"});
  EXPECT_EQ(ConfigDirectory(), tree.Root() + "/");
  EXPECT_EQ(SiteCode(), "UP0001");
  if (access("/MEROCONF", F_OK) == 0) {
    // The skip leaves the test at once, so the working directory has to be restored first.
    ASSERT_EQ(chdir(old), 0);
    GTEST_SKIP() << "a MEROCONF in the root";
  }
  ASSERT_EQ(chdir("/"), 0);
  KeepDirectoryFacts(true);
  // The counter runs on across calls, so only the difference over the next start is meaningful.
  const long before = DirectoryReads();
  InitConfiguration(std::vector<std::string>{"LESSON"});
  EXPECT_EQ(ConfigDirectory(), "");
  EXPECT_TRUE(ConfigurationSearchFailed());
  EXPECT_EQ(DirectoryReads() - before, 1) << "the root, once";
  KeepDirectoryFacts(false);
  ASSERT_EQ(chdir(old), 0);
  DoneConfiguration();
}

TEST(ConfigurationSearch, ValuesAreCutTo79CharactersBeforeExpansion) {
  TempTree tree;
  const std::string longName(100, 'd');
  TConfigurationInput input;
  input.currentDirectory = tree.Root();
  input.meroVariable = longName;
  InitConfiguration(input);
  // The cut applies to the variable as written: 79 of the 100 letters remain, and the current
  // directory put in front does not count towards the limit. The directory need not exist.
  EXPECT_EQ(ConfigDirectory(), tree.Root() + "/" + std::string(79, 'd') + "/");
  DoneConfiguration();
}

}  // namespace
}  // namespace mero
