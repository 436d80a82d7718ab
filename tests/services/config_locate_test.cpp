// LocateFile: the current directory, the configuration directory, the program's
// directory and the installed data directory, in that order.
#include "services/locate_file.h"

#include <gtest/gtest.h>

#include "build_config.h"
#include "services/configuration.h"
#include "platform/temp_tree.h"

namespace mero {
namespace {

using testing::ScopedChdir;
using testing::TempTree;

TEST(LocateFile, LooksInTheFourPlacesInOrder) {
  struct Case {
    std::vector<std::string> placesWithFile;  // of cur, conf, prog, inst
    std::string found;                        // "" found as given; "-" not found
  } cases[] = {
      {{"cur", "conf", "prog", "inst"}, ""},
      {{"conf", "prog", "inst"}, "conf"},
      {{"prog", "inst"}, "prog"},
      {{"inst"}, "inst"},
      {{}, "-"},
  };
  for (const Case& c : cases) {
    TempTree tree;
    for (const char* d : {"cur", "conf", "prog", "inst"}) tree.Dir(d);
    for (const std::string& p : c.placesWithFile) tree.File(p + "/Lesson.MTX", "x");
    TConfigurationInput input;
    input.meroVariable = tree.Path("conf");
    input.programDirectory = tree.Path("prog");
    input.installDataDirectory = tree.Path("inst");
    InitConfiguration(input);
    ScopedChdir in(tree.Path("cur"));
    std::string dir = "junk";
    const bool found = LocateFile("LESSON.MTX", dir);
    EXPECT_EQ(found, c.found != "-") << c.found;
    EXPECT_EQ(dir, c.found.empty() || c.found == "-" ? "" : tree.Path(c.found) + "/") << c.found;
  }
  DoneConfiguration();
}

TEST(LocateFile, InstalledDataIsFoundBesideTheProgram) {
  TempTree tree;
  tree.Dir("usr/bin");
  tree.Dir("usr/share/mero");
  tree.Dir("lone/bin");
  EXPECT_EQ(InstalledDataDirectory(tree.Path("usr/bin/")), tree.Path("usr/share/mero") + "/");
  EXPECT_EQ(InstalledDataDirectory(tree.Path("usr/bin")), tree.Path("usr/share/mero") + "/");
  // Without the folder beside it, the configured install prefix's.
  EXPECT_EQ(InstalledDataDirectory(tree.Path("lone/bin/")), std::string(MERO_INSTALL_DATADIR) + "/");
  EXPECT_EQ(InstalledDataDirectory(""), std::string(MERO_INSTALL_DATADIR) + "/");
}

TEST(LocateFile, PathsCarriedByTheNameAndDirectories) {
  TempTree tree;
  tree.File("cur/sub/Q.TXT", "x");
  tree.File("conf/sub/R.TXT", "x");
  tree.File("conf/ABS.TXT", "x");
  tree.Dir("conf/DIR.TXT");
  TConfigurationInput input;
  input.meroVariable = tree.Path("conf");
  input.programDirectory = tree.Path("none");
  InitConfiguration(input);
  ScopedChdir in(tree.Path("cur"));
  std::string dir;
  EXPECT_TRUE(LocateFile("SUB\\Q.TXT", dir));
  EXPECT_EQ(dir, "");
  EXPECT_TRUE(LocateFile("sub\\r.txt", dir));  // relative paths are tried under each place
  EXPECT_EQ(dir, tree.Path("conf") + "/");
  EXPECT_TRUE(LocateFile(tree.Path("conf/abs.txt"), dir));
  EXPECT_EQ(dir, "");
  EXPECT_FALSE(LocateFile("\\ABS.TXT", dir));  // a full path is only looked for where it says
  EXPECT_FALSE(LocateFile("DIR.TXT", dir));    // a directory is not a file
  EXPECT_FALSE(LocateFile("", dir));
  DoneConfiguration();
}

}  // namespace
}  // namespace mero
