// Where the lines of an exercise text file are: its labels with the line
// numbers of their label lines and stored lines, and its comment lines,
// read by the same reader and rules as the compiler, so the numbers are
// those an editor shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exercise/text_encoding.h"

namespace mero {

struct TSourceLine {
  int number = 0;     // 1-based line of the text file
  std::string text;   // normalised, as stored
};

struct TSourceLabel {
  std::string name;                  // in capitals, without the colon
  int line = 0;                      // the label line
  std::vector<TSourceLine> stored;   // its stored lines, in order
};

struct TSourceFile {
  std::string path;                    // as shown in messages (the spelling on disk)
  std::vector<TSourceLabel> labels;    // in file order, repeats included
  std::vector<TSourceLine> comments;   // every comment line, in order
  std::vector<int> fullLines;          // lines that reached 255 characters
  std::vector<TFallbackNote> fallbacks;  // characters of a UTF-8 text code page 437 lacks
};

// Reads a text file; nothing when it cannot be opened or read.
std::optional<TSourceFile> ReadSourceFile(const std::string& textPath);

}  // namespace mero
