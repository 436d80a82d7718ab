// The record steps the lesson engine calls: performance data, first tries,
// student registration, the cumulative counters and the good-bye records.
// The records layer implements TRecordKeeper and registers it; with none
// registered every record step is skipped.
#pragma once

#include <cstdint>
#include <string>

namespace mero {

// Questions answered right at the first try and questions answered, as
// counted from the run's performance data.
struct TCumulativeCounters {
  int right = 0;
  int answered = 0;
};

// What the good-bye record steps need from the engine.
struct TGoodByeRecordInput {
  bool recording = false;         // the engine's recording switch
  std::string exerciseName;       // at most 8 characters
  std::string exerciseVersion;    // at most 8 characters
  std::uint32_t startSeconds = 0; // ClockSeconds at run set-up
  TCumulativeCounters counters;   // as filled by FinishLesson (0, 0 when it did not run)
  bool showReports = true;        // false when a lesson error ends the run: the records
                                  // are kept without the report pages
};

class TRecordKeeper {
 public:
  virtual ~TRecordKeeper() = default;

  // Front matter: creates the run's performance record and reads the
  // exercise's performance files. Returns the recording switch for the run:
  // off when it was off or the data directory is not writable.
  virtual bool LoadPerformance(const std::string& exerciseName,
                               const std::string& exerciseVersion,
                               bool recording) = 0;

  // A first try of a question worth points (the engine checks the recording
  // switch, the try counter, hint and give-up before calling).
  virtual void RecordFirstTry(const std::string& label, const std::string& answerKey,
                              int points) = 0;

  // Opening screens: student registration (the keeper checks the build's
  // registration switch itself).
  virtual void RegisterStudents(const std::string& exerciseName) = 0;

  // The registered names, each in double quotes, comma-separated; empty for
  // an anonymous run.
  virtual std::string StudentNames() const = 0;

  // FinishLesson: the cumulative counters from the run's performance data.
  virtual TCumulativeCounters CumulativeCounters() = 0;

  // GoodBye: the performance and concept reports (unless showReports is
  // false), saving the performance and task data, the usage log line and the
  // student file line, with their warning boxes. Never ends the program
  // except through a fatal fault of the exercise's task definitions, which
  // it reports once the other records are kept (not after a lesson error).
  virtual void GoodByeRecords(const TGoodByeRecordInput& input) = 0;
};

namespace record_hooks_detail {
inline TRecordKeeper* gKeeper = nullptr;
}

// Registers the keeper the engine uses (null to remove it). Not owned.
inline void RegisterRecordKeeper(TRecordKeeper* keeper) {
  record_hooks_detail::gKeeper = keeper;
}

// The registered keeper, or null when none is registered.
inline TRecordKeeper* RecordKeeper() { return record_hooks_detail::gKeeper; }

}  // namespace mero
