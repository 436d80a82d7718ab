// The record of a run's answers (--record-answers FILE): every answer either
// front end takes, written as the line the console reads for it, so that the
// console given the file as input (with the seed written at its head) takes
// the same way through the lesson. Lines that begin with '#' are comments
// the console skips; an answer that itself begins with '#' is written with
// the '#' doubled. A line "!K" runs option key K; an answer that itself
// begins with '!' is written with the '!' doubled.
#pragma once

#include <cstdint>
#include <string>

namespace mero {

// Creates (or replaces) path and writes the head: what was recorded and the
// console command that replays it. False with a message when it cannot be
// created; recording is then off.
bool StartAnswerRecord(const std::string& path, std::uint32_t seed, const std::string& exercises,
                       std::string& error);

// A word of the replay command as a shell reads it back: quoted when it
// holds a blank, a quote or another character the shell would act on.
std::string ShellWord(const std::string& word);

// One answer line, code page 437 as the program holds it, written in UTF-8
// as a student would type it (at once, so a run that ends abnormally keeps
// its answers). Nothing while recording is off.
void RecordAnswerLine(const std::string& line);
// A masked answer (a student ID) is not written: a comment says where it goes
// and an empty line stands in for it.
void RecordMaskedAnswer();
// The student leaves the lesson from the front end (Exit Program, end of
// input): a comment, and nothing is recorded after it, since the console
// leaves a lesson at the end of its input.
void EndAnswerRecord();
// Closes the file (the end of the run, tests).
void StopAnswerRecord();
// Empty while every line reached the file; otherwise the message of the
// first write that failed (a full disk), for the end of the run.
std::string AnswerRecordFailure();

// The console's reading of an input line: true for a comment to skip; an
// answer written with a doubled '#' loses one.
bool IsAnswerComment(std::string& line);

// A typed answer as the console line that gives it: one that begins with '!'
// gets a second '!', so that the console never takes it for an option key.
std::string TypedAnswerLine(const std::string& text);
// The console's reading of an answer line: true for a line that begins with
// "!!" (a typed answer, never an option key), which loses one '!'.
bool IsEscapedAnswer(std::string& line);

}  // namespace mero
