// I/O error texts, the retry rules (disk prompts, busy-file pauses with and
// without a budget), the pending I/O result and CheckIO.
#include "services/io_errors.h"

#include "services/dialogs.h"
#include "services/fatal.h"
#include "services/random.h"
#include "platform/dos_clock.h"
#include "platform/dos_result.h"

namespace mero {
namespace {

// Holds a single code: a later SetIOResult overwrites one that was not taken.
int gPendingIO = 0;
int gCheckBusyElapsed = 0;  // busy pauses of consecutive CheckIO calls
std::function<void(int)> gPause;

void Pause(int ms) {
  if (gPause) {
    gPause(ms);
    return;
  }
  SleepMilliseconds(ms);
}

const char* TextOfCode(int code) {
  switch (code) {
    case kDosFileNotFound: return "File not found";
    case kDosTooManyOpenFiles:
      return "Too many open files.  \r\nRefer to your DOS manual regarding the FILES variable";
    case kDosAccessDenied: return "File access denied (Perhaps read-only)";
    case kDosWriteError: return "Disk is full";
    case kDosWriteProtected: return "Disk is write-protected";
    case kDosDriveNotReady: return "Drive not ready (disk missing from drive)";
    case kDosFileBusy: return "File busy";
    case kDosLinkRefused: return "File is a link (never followed)";
    default: return "Unknown";
  }
}

// Random(50) gives 1 to 50, hence 151 to 200 ms. Each call also advances the program's shared
// seed, so in a seeded run the number of busy pauses changes the random numbers that follow.
int BusyPause() {
  const int ms = Random(50) + 150;
  Pause(ms);
  return ms;
}

}  // namespace

std::string IOErrorText(int code) {
  if (code == 0) return {};
  return "Error " + std::to_string(code) + "-" + TextOfCode(code);
}

// Decides one step and never repeats the operation itself; the caller must do that for as long as
// it gets kRetryCode.
int AskRetry(int code) {
  if (code == kDosOk) return kDosOk;
  const char* prompt = nullptr;
  if (code == kDosWriteProtected) prompt = "Please remove write-protection";
  if (code == kDosDriveNotReady) prompt = "Please insert disk";
  if (code == kDosFileBusy) {
    BusyPause();
    return kRetryCode;
  }
  if (prompt == nullptr) return code;
  // Cancel, or no front end to ask, stops the retrying.
  return ConfirmBox(IOErrorText(code) + "\r\n" + prompt) ? kRetryCode : code;
}

int AskRetryCounted(int code, int& elapsedMs) {
  if (code != kDosFileBusy) return AskRetry(code);
  // Adds the length asked for, not the time measured, so a recorder that returns at once still
  // uses up the budget.
  elapsedMs += BusyPause();
  return elapsedMs > kBusyBudgetMs ? kGaveUpCode : kRetryCode;
}

void SetIOResult(int code) { gPendingIO = code; }
int PendingIOResult() { return gPendingIO; }

// Clearing makes each result count once: a second CheckIO() with no SetIOResult in between sees 0
// and returns 0.
int TakeIOResult() {
  const int code = gPendingIO;
  gPendingIO = 0;
  return code;
}

int CheckIO() { return CheckIO(TakeIOResult()); }

namespace {

// CheckIO with the words that follow the error text when it ends the program.
int CheckIOThen(int code, const std::string* path) {
  // Any other code ends the run of busy results, so the next busy file gets the full 10 seconds.
  if (code != kDosFileBusy) gCheckBusyElapsed = 0;
  const int outcome = code == kDosFileBusy ? AskRetryCounted(code, gCheckBusyElapsed) : AskRetry(code);
  if (outcome == kDosOk || outcome == kRetryCode) return outcome;
  // Cleared before FatalError throws; a total left above 10,000 would make the next busy result
  // give up after a single pause.
  gCheckBusyElapsed = 0;
  // 999 has no text of its own and would read "Error 999-Unknown", so giving up is reported as the
  // busy code.
  const std::string text = IOErrorText(outcome == kGaveUpCode ? kDosFileBusy : outcome);
  FatalError(path == nullptr ? text : text + ", while reading " + *path);
}

}  // namespace

int CheckIO(int code) { return CheckIOThen(code, nullptr); }

int CheckIOReading(int code, const std::string& path) { return CheckIOThen(code, &path); }

// Applies no retry rule and shows no disk prompt: every code but 0, a busy file included, leads
// straight to the fatal end.
void FatalIOError(int code, const std::string& message) {
  if (code == 0) return;
  FatalError(IOErrorText(code) + ", " + message);
}

void SetRetryPause(std::function<void(int ms)> pause) { gPause = std::move(pause); }

void InitIOErrors() {
  gPendingIO = 0;
  gCheckBusyElapsed = 0;
  gPause = nullptr;
}

}  // namespace mero
