// The errno -> DOS result code map.
#include "platform/dos_result.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace mero {
namespace {

// Runs a table of errno values through the map and compares the DOS codes. The operation matters
// for EIO: 100 when reading, 101 when writing and 152 otherwise.
TEST(DosResult, MapsErrnoValues) {
  struct Case {
    int err;
    DosOp op;
    int code;
  } cases[] = {
      {0, DosOp::Other, 0},          {ENOENT, DosOp::Other, 2},      {ENOTDIR, DosOp::Other, 3},
      {EMFILE, DosOp::Other, 4},     {ENFILE, DosOp::Other, 4},      {EACCES, DosOp::Other, 5},
      {EPERM, DosOp::Other, 5},      {EISDIR, DosOp::Other, 5},      {ENOSPC, DosOp::Write, 101},
      {EDQUOT, DosOp::Other, 101},   {EFBIG, DosOp::Write, 101},     {EROFS, DosOp::Other, 150},
      {ENXIO, DosOp::Other, 152},    {ENOMEDIUM, DosOp::Other, 152}, {EAGAIN, DosOp::Other, 162},
      {EWOULDBLOCK, DosOp::Other, 162}, {ETXTBSY, DosOp::Other, 162}, {EBADF, DosOp::Read, 103},
      {EIO, DosOp::Read, 100},       {EIO, DosOp::Write, 101},       {EIO, DosOp::Other, 152},
  };
  // The errno is printed on failure because several rows share a code, so the code alone would not
  // identify the row.
  for (const Case& c : cases) EXPECT_EQ(DosResultOf(c.err, c.op), c.code) << "errno " << c.err;
}

}  // namespace
}  // namespace mero
