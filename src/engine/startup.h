// Start-up: run set-up, the system files, the site's menu settings, the
// opening of the exercise, the front matter and the lesson loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/configuration.h"

namespace mero {

// The whole run with the registered bridge: start-up, the lesson loop and
// the finish. Ends only by throwing ProgramEnd (exit code 0 for a normal end).
// args are the command-line parameters without the program name.
[[noreturn]] void RunProgram(const std::vector<std::string>& args);
// The same with an explicit configuration input (tests: a temporary site).
[[noreturn]] void RunProgram(const TConfigurationInput& input);

// A seed for the random source (--seed N) that the run set-up uses instead
// of seeding from the clock; call before RunProgram. ClearRunSeed goes back
// to the clock.
void SetRunSeed(std::uint32_t seed);
void ClearRunSeed();

// The exercise names of the command line, as written and in order: -MERO and
// the parameter after it are skipped, and so is every other parameter that
// begins with '-'.
std::vector<std::string> ExerciseParameters(const std::vector<std::string>& args);

// Opens the exercises: the command line's (or the file dialog's), then those
// named by :TEXTFILES; an empty choice ends the program. A file :TEXTFILES
// names outside the run's places (LiesInTheRunsPlaces) is used only when it
// is compiled already: mero never writes its compiled file there.
void OpenExercises(const std::vector<std::string>& args);

// Whether a file named by an exercise lies in the places the run may write
// a compiled file: the current directory, the configuration directory, the
// program's directory and the installed data directory, or below them. A
// plain name is only ever looked for there; a full path or one with ".."
// is followed to where it leads.
bool LiesInTheRunsPlaces(const std::string& name);

// The site file MEROMENU: the copy-drive list from line 1 of :COPYDRIVES and
// the shell forbidden by :NOSHELL, each read from that file alone; the file is
// closed again. The site's file is the first of the configuration directory,
// the program's directory and the installed data directory; one in the
// current directory (searched first for everything else) may only restrict
// further: it forbids the shell too, or gives the drives when the site's
// file allows every drive, and never loosens what the site's file forbids.
void ReadMenuSettings();

// The title of the file dialog that asks for an exercise.
inline constexpr const char* kOpenExerciseTitle = "Open a TAVO text file (.TXT or .MTX)";

}  // namespace mero
