// I/O error texts and the retry rules for failed file operations: write-protected
// disks and missing disks are prompted for, busy files are waited out with random
// pauses, everything else goes back to the caller; the pending I/O result and
// CheckIO for callers that loop on the retry code.
#pragma once

#include <functional>
#include <string>

namespace mero {

inline constexpr int kRetryCode = 998;   // try the same operation again
inline constexpr int kGaveUpCode = 999;  // a busy file stayed busy past the budget
inline constexpr int kBusyBudgetMs = 10000;

// "" for 0; otherwise "Error " + code + "-" + the text of the code.
std::string IOErrorText(int code);

// 0 -> 0; 150/152 -> ConfirmBox prompt, retry code after OK, the code after Cancel
// (or when no front end can show the prompt); 162 -> pause 151..200 ms, retry
// code; every other code unchanged.
int AskRetry(int code);
// As AskRetry, but the pauses for 162 are added to elapsedMs and 999 is returned
// once it passes 10,000. The caller starts elapsedMs at 0 for each operation.
int AskRetryCounted(int code, int& elapsedMs);

// The pending I/O result of the last file operation.
void SetIOResult(int code);
int PendingIOResult();
int TakeIOResult();  // returns and clears it

// Takes the pending result and applies AskRetry; 162 has the 10-second budget
// over consecutive calls. Returns 0 or the retry code; anything else ends the
// program with FatalError(IOErrorText(outcome)).
int CheckIO();
// Same, for a result the caller already holds.
int CheckIO(int code);
// The same for a read of the file at path: the error that ends the program
// names it ("..., while reading PATH").
int CheckIOReading(int code, const std::string& path);

// Nothing when code is 0; otherwise FatalError(IOErrorText(code) + ", " + message).
void FatalIOError(int code, const std::string& message);

// The pause used between busy-file retries (SleepMilliseconds by default);
// tests install a recorder so they run fast. An empty function restores it.
void SetRetryPause(std::function<void(int ms)> pause);
// Resets the pending result, the CheckIO busy budget and the pause.
void InitIOErrors();

}  // namespace mero
