// The state of the run that exists once: start time, recording switch,
// instructions available, exercise identity and the score counters.
#pragma once

#include <cstdint>
#include <string>

namespace mero {

struct TRunState {
  std::string nextLabel;
  std::uint32_t startSeconds = 0;   // ClockSeconds at run set-up
  bool recording = false;           // performance recording on
  bool recordsPending = false;      // the run's records are loaded and not yet kept
  bool instructionsAvailable = false;
  std::string exerciseName;         // at most 8 characters
  std::string exerciseVersion;      // at most 8 characters
  std::string titleLine;            // shown at the top of the error and About boxes
  std::string lessonFileBase;       // file name of the first exercise, without directory
                                    // and extension, in capitals, at most 8 characters
  // Score counters.
  std::int16_t phaseEarned = 0;
  std::int16_t phasePossible = 0;
  std::int16_t cumulativeRight = 0;
  std::int16_t cumulativeAnswered = 0;
};

// The one run state; ResetRunState starts clean (tests, run set-up).
TRunState& RunState();
void ResetRunState();

// Shorthands used by the question engine.
inline bool RecordingSwitch() { return RunState().recording; }
inline void SetRecordingSwitch(bool on) { RunState().recording = on; }

}  // namespace mero
