// The ends of the program and what the error box shows: FatalError, FatalNotice,
// the normal end, the program state, the exercise identity shown in the error
// box and the console contact block.
#pragma once

#include <iosfwd>
#include <string>

namespace mero {

enum class ProgramState { EndedNormally = 0, Running = 1, EndedFatally = 2 };

inline constexpr int kFatalExitCode = 1;

// Start-up of error reporting: state running, empty exercise identity, random
// seed from the clock (set a --seed after this), freeze counter 0, busy
// indicator cleared, no pending I/O. Tests call it to start clean.
void InitErrorReporting();

ProgramState CurrentProgramState();

// Shows the error box (when a front end is registered), sets the fatal state and
// throws ProgramEnd{Fatal, kFatalExitCode, box text}. Takes and clears the
// pending I/O result first.
[[noreturn]] void FatalError(const std::string& message);
// InfoBox(message) when a front end is registered, then the fatal end
// (ProgramEnd{Notice, kFatalExitCode, message}).
[[noreturn]] void FatalNotice(const std::string& message);
// State ended normally; throws ProgramEnd{Normal, 0, ""}.
[[noreturn]] void NormalEnd();

// The exercise title line (error box, About box), name and version (contact
// block; at most 8 characters each).
void SetExerciseTitleLine(const std::string& line);
const std::string& ExerciseTitleLine();
void SetExerciseName(const std::string& name);
const std::string& ExerciseName();
void SetExerciseVersion(const std::string& version);
const std::string& ExerciseVersion();

// "Please contact TORVA at " + support number + " with the following information:"
std::string ContactLine();
// The error box text: contact line, two line breaks, the title line, the
// message on a line of its own. Line breaks are CR LF; a title line that ends
// with the centring character loses it, one without a line break gets one.
std::string ErrorBoxText(const std::string& message);
// Runtime version and build date shown in the contact block and the About box.
std::string RuntimeVersion();
std::string BuildDateText();
// The console contact block: empty line, contact line, exercise version line,
// runtime version line, each ending in "\n".
std::string ContactBlockText();
// A message or error box text as plain lines: CR LF and lone CR become line
// ends, the centring character is dropped.
std::string BoxText(const std::string& text);
// A message of the end of the program on standard error: plain lines
// (BoxText) in the locale's charset.
void PrintEndMessage(const std::string& message);

// Prints the contact block when the program is still running (an end that
// bypassed both regular ends); main calls it on unexpected exceptions.
void PrintContactBlockIfUnexpected(std::ostream& out);

}  // namespace mero
