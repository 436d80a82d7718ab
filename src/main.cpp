// Command line, start-up and the choice of front end.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "build_config.h"
#include "app/check_command.h"
#include "app/command_line.h"
#include "app/print_command.h"
#include "app/report_command.h"
#include "console/console_front_end.h"
#include "engine/answer_record.h"
#include "engine/bridge.h"
#include "engine/startup.h"
#include "services/dialogs.h"
#include "exercise/exercise_compiler.h"
#include "services/fatal.h"
#include "services/program_end.h"
#include "format/print_confirm.h"
#include "format/print_settings.h"
#include "platform/directory_cache.h"
#include "platform/locale_charset.h"
#include "platform/std_streams.h"
#include "records/record_dump.h"
#include "records/record_keeper.h"
#include "ui/run_desktop.h"

namespace {

using mero::TCommandLine;

// The message of a fatal end on standard error.
void PrintEndMessage(const mero::ProgramEnd& end) {
  std::cout.flush();
  if (!end.message.empty()) mero::PrintEndMessage(end.message);
}

// A command whose output is lost (a full disk, a closed pipe) has failed,
// whatever it found.
int WithOutputWritten(int code) {
  std::cout.flush();
  if (std::cout) return code;
  std::cerr << "mero: the output could not be written\n";
  return code == 0 ? 1 : code;
}

int CompileAll(const TCommandLine& cl) {
  int failures = 0;
  for (const auto& name : cl.exercises) {
    const mero::CompileOutcome outcome = mero::CompileExerciseNow(name);
    if (outcome.ok) {
      std::cout << "Compiled " << outcome.compiledPath << "\n";
    } else {
      mero::PrintEndMessage("mero: " + outcome.message);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

// The desktop runs when both ends are a terminal that can show it, unless
// --console; a dumb terminal gets the console, as a pipe does.
bool WantsDesktop(const TCommandLine& cl) {
  return !cl.console && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && mero::TerminalShowsDesktop();
}

// --record-answers: the run's seed (the one given, or one from the clock)
// goes to the head of the answers file, so the console can replay the run.
bool StartRecording(const TCommandLine& cl) {
  if (cl.recordAnswers.empty()) return true;
  const std::uint32_t seed =
      cl.seedGiven ? cl.seed : static_cast<std::uint32_t>(std::time(nullptr)) ^ static_cast<std::uint32_t>(getpid());
  mero::SetRunSeed(seed);
  std::string exercises;
  for (const auto& a : cl.engineArgs) exercises += (exercises.empty() ? "" : " ") + mero::ShellWord(a);
  std::string error;
  if (mero::StartAnswerRecord(cl.recordAnswers, seed, exercises, error)) return true;
  std::cerr << "mero: " << error << "\n";
  return false;
}

// A run whose answers file lost lines (a full disk) says so when it ends; a
// replay of that file would not repeat the run.
int WithAnswersWritten(int code) {
  mero::StopAnswerRecord();
  const std::string failure = mero::AnswerRecordFailure();
  if (failure.empty()) return code;
  std::cout.flush();
  std::cerr << "mero: " << failure << "\n";
  return code == 0 ? 1 : code;
}

int RunFrontEnd(const TCommandLine& cl) {
  mero::InitPrintSettings();
  mero::PrintSettings().charset = mero::PrintCharsetForEnvironment();
  mero::InstallRecordKeeper();
  if (WantsDesktop(cl)) return mero::RunDesktopLesson(cl.engineArgs);
  const mero::TConsoleOptions options = mero::ConsoleOptionsForStdio();
  mero::BufferStandardStreams(options.outputTerminal, options.terminalInput);
  mero::TConsoleFrontEnd console(std::cin, std::cout, options);
  mero::TStreamPrintConfirm confirm(std::cin, std::cout);
  mero::RegisterBridge(&console);
  mero::RegisterDialogs(&console);
  mero::RegisterPrintConfirm(&confirm);
  try {
    mero::RunProgram(cl.engineArgs);
  } catch (const mero::ProgramEnd& end) {
    mero::RegisterDialogs(nullptr);
    std::cout.flush();
    // The console has shown the box in the transcript; when that goes to a
    // file or a pipe, standard error gets the message as well, unless it
    // goes to the same place.
    if (end.kind != mero::ProgramEnd::Kind::Normal && mero::RepeatEndMessageOnStderr())
      PrintEndMessage(end);
    return WithOutputWritten(end.exitCode);
  }
  // A transcript lost to a full disk or a closed pipe is told, as any
  // command's lost output is; the run's records are kept all the same.
  return WithOutputWritten(0);
}

int RunLesson(const TCommandLine& cl) {
  if (!StartRecording(cl)) return 1;
  return WithAnswersWritten(RunFrontEnd(cl));
}

}  // namespace

int main(int argc, char** argv) {
  mero::HoldClosedStandardDescriptors();
  // A file-size limit makes a write fail (EFBIG, told as a full disk) instead
  // of killing the run with its files half done.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  TCommandLine cl;
  std::string error;
  if (!mero::ParseCommandLine(args, cl, error)) {
    std::cerr << "mero: " << error << "\n" << "Try 'mero --help' for more information.\n";
    return 2;
  }
  if (cl.help) {
    std::cout << mero::HelpText();
    return WithOutputWritten(0);
  }
  if (cl.version) {
    std::cout << "mero " << MERO_VERSION << "\n";
    return WithOutputWritten(0);
  }
  if (cl.seedGiven) mero::SetRunSeed(cl.seed);
  // The run keeps what it reads of directories; its own changes drop it.
  mero::KeepDirectoryFacts(true);
  if (!cl.readRecords.empty())
    return WithOutputWritten(mero::PrintRecordFile(cl.readRecords, std::cout, std::cerr, mero::LocaleCharset()) == 0 ? 0 : 1);
  try {
    if (cl.compile) return WithOutputWritten(CompileAll(cl));
    if (cl.check) return WithOutputWritten(mero::CheckCommand(cl.exercises, cl.engineArgs, std::cout, std::cerr));
    if (cl.report) {
      return WithOutputWritten(mero::ReportCommand(cl.exercises, cl.engineArgs, cl.csv, std::cout, std::cerr));
    }
    if (!cl.printLabel.empty()) return mero::PrintLabelCommand(cl.printLabel, cl.printFile, cl.engineArgs);
    return RunLesson(cl);
  } catch (const mero::ProgramEnd& end) {
    PrintEndMessage(end);
    return end.exitCode;
  } catch (const std::exception& e) {
    mero::PrintContactBlockIfUnexpected(std::cout);
    std::cerr << "mero: unexpected error: " << e.what() << "\n";
    return 1;
  }
}
