// The ends of the program (fatal error, fatal notice, normal end), the program
// state, the exercise identity shown in the error box and the contact block.
#include "services/fatal.h"

#include <cstdio>
#include <cstring>
#include <ostream>

#include "build_config.h"
#include "platform/charset.h"
#include "platform/locale_charset.h"
#include "services/busy_indicator.h"
#include "services/desktop_freeze.h"
#include "services/dialogs.h"
#include "services/io_errors.h"
#include "services/program_end.h"
#include "services/random.h"

namespace mero {
namespace {

ProgramState gState = ProgramState::Running;
std::string gTitleLine;
std::string gExerciseName;
std::string gExerciseVersion;
bool gShowingErrorBox = false;

std::string Cut(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// Shows text in the error box; a failure inside the box does not stop the end.
void ShowErrorBox(const std::string& text) {
  TDialogs* d = RegisteredDialogs();
  if (d == nullptr || gShowingErrorBox) return;
  gShowingErrorBox = true;
  try {
    d->ErrorBox(text);
  } catch (...) {
  }
  gShowingErrorBox = false;
}

}  // namespace

void InitErrorReporting() {
  gState = ProgramState::Running;
  gTitleLine.clear();
  gExerciseName.clear();
  gExerciseVersion.clear();
  gShowingErrorBox = false;
  SeedRandomFromClock();
  InitDesktopFreeze();
  InitBusyIndicator();
  InitIOErrors();
}

ProgramState CurrentProgramState() { return gState; }

void FatalError(const std::string& message) {
  TakeIOResult();
  const std::string text = ErrorBoxText(message);
  ShowErrorBox(text);
  gState = ProgramState::EndedFatally;
  throw ProgramEnd{ProgramEnd::Kind::Fatal, kFatalExitCode, text, message};
}

void FatalNotice(const std::string& message) {
  if (RegisteredDialogs() != nullptr && !gShowingErrorBox) {
    gShowingErrorBox = true;
    try {
      InfoBox(message);
    } catch (...) {
    }
    gShowingErrorBox = false;
  }
  gState = ProgramState::EndedFatally;
  throw ProgramEnd{ProgramEnd::Kind::Notice, kFatalExitCode, message, message};
}

void NormalEnd() {
  gState = ProgramState::EndedNormally;
  throw ProgramEnd{ProgramEnd::Kind::Normal, 0, {}, {}};
}

void SetExerciseTitleLine(const std::string& line) { gTitleLine = Cut(line, 255); }
const std::string& ExerciseTitleLine() { return gTitleLine; }
void SetExerciseName(const std::string& name) { gExerciseName = Cut(name, 8); }
const std::string& ExerciseName() { return gExerciseName; }
void SetExerciseVersion(const std::string& version) { gExerciseVersion = Cut(version, 8); }
const std::string& ExerciseVersion() { return gExerciseVersion; }

std::string ContactLine() {
  return std::string("Please contact TORVA at ") + MERO_SUPPORT_PHONE + " with the following information:";
}

std::string ErrorBoxText(const std::string& message) {
  std::string text = ContactLine() + "\r\n\r\n";
  if (gTitleLine.empty()) return text + message;
  // The title line built by the front matter ends with two line breaks and
  // the centring character: the message starts on a line of its own after
  // them, not centred and without another blank line.
  std::string title = gTitleLine;
  if (title.back() == '\x03') title.pop_back();
  if (!title.empty() && title.back() != '\r' && title.back() != '\n') title += "\r\n";
  return text + title + message;
}

std::string RuntimeVersion() { return MERO_VERSION; }

// __DATE__ ("Mmm dd yyyy") as MM/DD/YY.
std::string BuildDateText() {
  static const char* const kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const char* date = __DATE__;
  int month = 1;
  for (int m = 0; m < 12; ++m) {
    if (std::strncmp(date, kMonths + 3 * m, 3) == 0) month = m + 1;
  }
  int day = 0, year = 0;
  if (std::sscanf(date + 4, "%d %d", &day, &year) != 2) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", month, day % 100, year % 100);
  return buf;
}

std::string ContactBlockText() {
  return "\n" + ContactLine() + "\n" + "   Exercise version " + gExerciseName + ", " + gExerciseVersion +
         "\n" + "   QEL version " + RuntimeVersion() + ",  " + BuildDateText() + "\n";
}

std::string BoxText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c != '\x03') {
      out += c;
    }
  }
  return out;
}

void PrintEndMessage(const std::string& message) {
  const std::string text = Cp437ToCharset(BoxText(message), LocaleCharset()) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void PrintContactBlockIfUnexpected(std::ostream& out) {
  if (gState != ProgramState::Running) return;
  out << ContactBlockText();
  out.flush();
}

}  // namespace mero
