// TMappedFile: a view shows the file's bytes and zeros after them; a file cut
// short behind the view reads as zeros and marks it damaged instead of ending
// the program; a bus error elsewhere still ends it.
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/temp_tree.h"

namespace mero {
namespace {

using testing::TempTree;

// 20,000 bytes of a pattern, so that the view spans several pages.
std::string Pattern() {
  std::string s;
  for (int i = 0; i < 20000; ++i) s.push_back(static_cast<char>('a' + i % 26));
  return s;
}

// A view of the file name made in tree with the pattern (not mapped when the
// system would not map it); the descriptor is closed again: the view keeps
// the file.
TMappedFile ViewOfPattern(const TempTree& tree, const std::string& name) {
  tree.File(name, Pattern());
  TMappedFile view;
  const int fd = open(tree.Path(name).c_str(), O_RDONLY);
  if (fd >= 0) {
    view.Map(fd, Pattern().size());
    close(fd);
  }
  return view;
}

TEST(MappedFile, ShowsTheFileThenZeros) {
  TempTree tree;
  const std::string bytes = Pattern();
  TMappedFile view = ViewOfPattern(tree, "data.bin");
  ASSERT_TRUE(view.Mapped());
  EXPECT_EQ(std::string(view.Data(), view.Size()), bytes);
  // A few hundred bytes past the end, as a damaged entry may read, are zeros.
  for (std::size_t i = 0; i < 300; ++i) ASSERT_EQ(view.Data()[bytes.size() + i], 0) << i;
  EXPECT_FALSE(view.Damaged());
  TMappedFile moved = std::move(view);
  EXPECT_FALSE(view.Mapped());
  EXPECT_EQ(moved.Data()[25], 'z');
  EXPECT_FALSE(TMappedFile().Map(-1, 10));
}

TEST(MappedFile, AFileCutShortReadsAsZerosAndMarksTheView) {
  TempTree tree;
  const std::string bytes = Pattern();
  TMappedFile view = ViewOfPattern(tree, "data.bin");
  ASSERT_TRUE(view.Mapped());
  ASSERT_EQ(view.Data()[19999], bytes[19999]);  // the page is in the view
  // Another program cuts the file short: the pages after its new end are gone.
  ASSERT_EQ(truncate(tree.Path("data.bin").c_str(), 100), 0);
  volatile const char* p = view.Data();
  EXPECT_EQ(p[19999], 0);
  EXPECT_TRUE(view.Damaged());
  // The whole view reads as zeros from then on; another view is not marked.
  EXPECT_EQ(p[0], 0);
  TMappedFile second = ViewOfPattern(tree, "other.bin");
  ASSERT_TRUE(second.Mapped());
  EXPECT_FALSE(second.Damaged());
  EXPECT_EQ(second.Data()[5], 'f');
}

// Ended by the bus error itself, or by the handler that was there before the
// views' own (a sanitizer's, which reports it and exits).
bool EndedByTheBusError(int status) {
  if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGBUS;
  return WIFEXITED(status) && WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3;
}

TEST(MappedFileDeathTest, ABusErrorElsewhereStillEndsTheProgram) {
  TempTree tree;
  EXPECT_EXIT(
      {
        const TMappedFile view = ViewOfPattern(tree, "data.bin");
        if (!view.Mapped()) _exit(3);
        raise(SIGBUS);
        _exit(0);
      },
      EndedByTheBusError, "");
}

}  // namespace
}  // namespace mero
