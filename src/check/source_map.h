// Where the lines of an exercise text file are: its labels with the line
// numbers of their label lines and stored lines, and its comment lines,
// read by the same reader and rules as the compiler, so the numbers are
// those an editor shows.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exercise/text_encoding.h"

namespace mero {

struct TSourceLine {
  int number = 0;         // 1-based line of the text file
  std::string_view text;  // normalised, as stored
};

struct TSourceLabel {
  std::string_view name;               // in capitals, without the colon
  int line = 0;                        // the label line
  std::span<const TSourceLine> stored;  // its stored lines, in order
};

// The views of a file look into the file itself: it may be moved, not copied.
struct TSourceFile {
  TSourceFile() = default;
  TSourceFile(TSourceFile&&) noexcept = default;
  TSourceFile& operator=(TSourceFile&&) noexcept = default;
  TSourceFile(const TSourceFile&) = delete;
  TSourceFile& operator=(const TSourceFile&) = delete;

  std::string path;                      // as shown in messages (the spelling on disk)
  std::vector<TSourceLabel> labels;      // in file order, repeats included
  std::vector<TSourceLine> comments;     // every comment line, in order
  std::vector<int> fullLines;            // lines that reached 255 characters
  std::vector<TFallbackNote> fallbacks;  // characters of a UTF-8 text code page 437 lacks
  int endLine = 0;                       // where character 26 ends the text before more of it, or 0
  // Of a text read as code page 437: the lines (and their first such bytes)
  // where a byte that is a small accented letter in Windows-1252 and
  // Latin-1 but a Greek letter or a sign in code page 437 follows a letter.
  std::vector<std::pair<int, unsigned char>> latinLines;
  // Of a text read as code page 437 for bytes that are not UTF-8: the first
  // line with such bytes and the first with UTF-8 characters all the same
  // (a text pasted together), with that line's first character; 0 for none.
  int notUtf8Line = 0;
  int utf8Line = 0;
  std::string utf8Sample;

  // What the views hold: the texts of the lines one after the other in
  // blocks that never move, and the stored lines of all labels in file order.
  std::vector<std::unique_ptr<char[]>> blocks;
  std::vector<TSourceLine> storedLines;
};

// Reads a text file; nothing when it cannot be opened or read.
std::optional<TSourceFile> ReadSourceFile(const std::string& textPath);

}  // namespace mero
