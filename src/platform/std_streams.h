// Facts about the program's standard streams that decide what is printed where.
#pragma once

namespace mero {

// A standard descriptor the program was started without (mero >&-) is taken
// by /dev/null opened for reading only, before any file is opened: else the
// first file opened would get its number, and the transcript or the messages
// would be written into it. Writes to it fail, as they would to no descriptor.
void HoldClosedStandardDescriptors();

// True when the descriptor is a terminal.
bool IsTerminal(int fd);
// True when both descriptors lead to one place: the same terminal, pipe or
// file (as with 2>&1), so a line written to both would be read twice.
bool SameOpenFile(int a, int b);

// A fatal message shown on standard output (the console's transcript) is
// repeated on standard error only when the transcript does not reach a
// terminal and standard error is not where the transcript goes.
bool RepeatEndMessageOnStderr();

// Gives standard output and input the buffers the C library would give them
// at their first use (by lines for a terminal, by blocks otherwise), so it
// does not look at the descriptors again. Before either is used.
void BufferStandardStreams(bool outputIsTerminal, bool inputIsTerminal);

}  // namespace mero
