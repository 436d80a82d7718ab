// The few file services the record code needs below the platform layer's
// path handling: DOS result codes of errno, the writable-directory probe and
// a lock on a whole open file.
#pragma once

#include <string>

namespace mero {

int DosCodeOfErrno(int error);

// Creates and erases the file's name with the extension .$$$: 0 when the
// directory takes new files.
int ProbeBeside(const std::string& path);

// An open-file-description write lock on the whole file, waited for about
// 10 seconds with short random pauses; 162 when still held elsewhere.
int LockWholeFile(int fd);
void UnlockWholeFile(int fd);

}  // namespace mero
