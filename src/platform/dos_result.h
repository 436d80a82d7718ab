// DOS I/O result codes and the one place where POSIX errno values become them.
#pragma once

namespace mero {

// Result codes every file operation returns (0 = success).
inline constexpr int kDosOk = 0;
inline constexpr int kDosInvalidFunction = 1;
inline constexpr int kDosFileNotFound = 2;
inline constexpr int kDosPathNotFound = 3;
inline constexpr int kDosTooManyOpenFiles = 4;
inline constexpr int kDosAccessDenied = 5;
inline constexpr int kDosNotEnoughMemory = 8;
inline constexpr int kDosNotSameDevice = 17;
inline constexpr int kDosReadError = 100;      // also: read past the end of a file
inline constexpr int kDosWriteError = 101;     // disk full or short write
inline constexpr int kDosFileNotOpen = 103;
inline constexpr int kDosWriteProtected = 150;
inline constexpr int kDosDriveNotReady = 152;
inline constexpr int kDosFileBusy = 162;       // locked or in use elsewhere
// Not a DOS code: a file in a shared directory that is a link (symbolic, or a
// second name of a file) and so is never opened.
inline constexpr int kDosLinkRefused = 190;

// What the failed call was doing; decides how an EIO is reported.
enum class DosOp { Other, Read, Write };

// Maps an errno value to the DOS result code (0 stays 0).
int DosResultOf(int err, DosOp op = DosOp::Other);

// DosResultOf(errno, op): for use right after a failed system call.
int DosResultOfErrno(DosOp op = DosOp::Other);

}  // namespace mero
