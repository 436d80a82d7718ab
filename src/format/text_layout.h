// TTextLayout: turns a TTextBuffer with caret codes into a table of placed
// pieces (row, column, width, style) that refer to the text by offset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exercise/text_buffer.h"
#include "format/text_style.h"

namespace mero {

enum TPieceKind : uint8_t {
  pkText = 0,
  pkSingleRule = 2,  // drawn with character 196
  pkDoubleRule = 3,  // drawn with character 205
};

// One placed piece. Rows count from 0, columns from 1 (line position + 1).
// Row, column and width are wider than 8/16 bits so that long texts with
// many page ejects or tabs never wrap around; a text piece covers at most
// 255 characters (longer runs are split into adjacent pieces).
struct TLayoutPiece {
  uint16_t start = 0;   // offset of the first character in the text
  uint8_t length = 0;   // text characters covered
  uint8_t kind = pkText;
  TStyleSet style = 0;  // empty for rule pieces
  uint16_t width = 0;   // columns occupied; equal to length for text pieces
  int32_t row = 0;
  int32_t column = 1;
};

// Indentation state shared by all layouts (one layout runs at a time); reset
// at the start of every layout and at every CR, ^E, ^L and ^J.
struct TIndentState {
  int16_t step = 3;               // distance between indentation stops
  int16_t continuationIndent = 0; // line position of wrapped rows, 0 when none
  int16_t rightAdjustment = 0;    // zero or negative; narrows the right limit
  bool used = false;              // an indentation code was used since the last reset
};

TIndentState& IndentState();
// Resets the shared indentation state (start-up and before every layout).
void ResetIndentState();

// The characters and screen attribute of one piece (PieceText).
struct TPieceText {
  std::string chars;
  uint8_t attribute = 0;
};

class TTextLayout {
 public:
  TTextLayout();  // Init: empty, laid out, skip blank lines, E mode 2, L mode 2
  // Done: releases the piece table and deletes the attached text, which the
  // layout owns from SetText on. A user that only lends a text detaches it
  // with SetText(nullptr) before the layout is destroyed.
  virtual ~TTextLayout();
  TTextLayout(const TTextLayout&) = delete;
  TTextLayout& operator=(const TTextLayout&) = delete;

  // Attaches a text (or none); the previous one is not deleted. Empties the
  // piece table and clears laid out.
  void SetText(const TTextBuffer* text);
  const TTextBuffer* Text() const { return text_; }
  // Stores width and page height; clears laid out only when either changes.
  // A page height of 0 or less means no pages: a page eject then only makes
  // the text go on on a fresh row, and ^J is a plain line end.
  void SetSize(int width, int pageHeight);
  int Width() const { return width_; }
  int PageHeight() const { return pageHeight_; }

  // Lays the text out unless the pieces are already current.
  void Format();
  bool LaidOut() const { return laidOut_; }
  // Makes the next Format lay the text out again (after changing modes).
  void Invalidate() { laidOut_ = false; }

  // 0 without pieces, else the last piece's row + 1.
  int LineCount() const;
  int PieceCount() const { return static_cast<int>(pieces_.size()); }
  // The i-th piece, counted from 1 (an empty piece for a number out of range).
  const TLayoutPiece& Piece(int i) const;
  const std::vector<TLayoutPiece>& Pieces() const { return pieces_; }
  // Characters (at most 255) and attribute of the i-th piece, counted from 1.
  TPieceText PieceText(int i) const;

  struct Position {
    int column = 0;
    int row = 0;
  };
  // The column and row that show a text offset.
  Position PositionOf(uint32_t offset) const;
  // The text offset nearest to a screen position.
  uint16_t OffsetAt(int column, int row) const;

  // Largest right edge (column + width) of any piece when it was placed.
  int Widest() const { return widest_; }
  // Set by ^W: the text asks for the whole window.
  bool WholeWindow() const { return wholeWindow_; }

  // Modes, set by the users right after construction.
  bool skipBlankLines = true;
  uint8_t eMode = 2;  // ^E: 1 single rule, 2 page eject
  uint8_t lMode = 2;  // ^L: 0 blank row, 1 double rule, 2 page eject with vertical centring

 private:
  friend class TLayoutRun;
  void Release();

  const TTextBuffer* text_ = nullptr;
  std::vector<TLayoutPiece> pieces_;
  int widest_ = 0;
  bool wholeWindow_ = false;
  int width_ = 0;
  int pageHeight_ = 0;
  bool laidOut_ = true;
};

}  // namespace mero
