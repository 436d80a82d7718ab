// TTextLayout: construction, piece access, PositionOf and OffsetAt. The
// reading of the text itself is in layout_run.cpp.
#include "format/text_layout.h"

#include <algorithm>

#include "format/layout_run.h"

namespace mero {

// One state for the whole program, created on first use.
TIndentState& IndentState() {
  static TIndentState state;
  return state;
}

void ResetIndentState() {
  TIndentState& s = IndentState();
  s.step = 3;
  s.continuationIndent = 0;
  s.rightAdjustment = 0;
  s.used = false;
}

// Constructing a layout resets the state shared by all layouts, so none may be created while
// another is being laid out.
TTextLayout::TTextLayout() { ResetIndentState(); }

TTextLayout::~TTextLayout() { Release(); }

void TTextLayout::Release() {
  pieces_.clear();
  pieces_.shrink_to_fit();
  delete text_;
  text_ = nullptr;
}

// Pieces hold offsets into the old text, so they are dropped with it.
void TTextLayout::SetText(const TTextBuffer* text) {
  text_ = text;
  pieces_.clear();
  pieces_.shrink_to_fit();
  laidOut_ = false;
}

// After a change the old pieces stay readable until the next Format replaces them.
void TTextLayout::SetSize(int width, int pageHeight) {
  if (width == width_ && pageHeight == pageHeight_) return;
  width_ = width;
  pageHeight_ = pageHeight;
  laidOut_ = false;
}

// Without a text the layout ends up current but empty. The flag is set last, so an exception from
// Read leaves the layout marked stale.
void TTextLayout::Format() {
  if (laidOut_) return;
  pieces_.clear();
  widest_ = 0;
  if (text_ != nullptr) {
    TLayoutRun run(*this);
    run.Read();
  }
  laidOut_ = true;
}

// Takes the last piece to be on the lowest row; blank rows after it are not counted.
int TTextLayout::LineCount() const { return pieces_.empty() ? 0 : pieces_.back().row + 1; }

// The reference points into the piece table and is invalid once SetText or a new Format changes
// it.
const TLayoutPiece& TTextLayout::Piece(int i) const {
  static const TLayoutPiece kNone{};
  if (i < 1 || i > PieceCount()) return kNone;
  return pieces_[static_cast<size_t>(i - 1)];
}

TPieceText TTextLayout::PieceText(int i) const {
  TPieceText out;
  if (i < 1 || i > PieceCount()) return out;
  const TLayoutPiece& p = Piece(i);
  switch (p.kind) {
    case pkText:
      if (text_ != nullptr) out.chars = text_->GetStr(p.start, p.length);
      out.attribute = StyleAttribute(p.style);
      break;
    case pkSingleRule:
    case pkDoubleRule:
      out.chars.assign(std::min<size_t>(p.width, 255), static_cast<char>(p.kind == pkSingleRule ? 196 : 205));
      out.attribute = StyleAttribute(0);
      break;
    default:
      break;
  }
  return out;
}

// Take pieces at offsets 0 to 4 on row 0 and 7 to 10 on row 1, both from column 1. Offset 3 gives
// column 4, row 0; offset 6, between the pieces, gives the end of the first, column 6, row 0;
// offset 11, if it is the text's length, gives column 5, row 1. Other offsets past the last piece
// give column 0, row 0, as does an empty table.
TTextLayout::Position TTextLayout::PositionOf(uint32_t offset) const {
  if (pieces_.empty()) return {};
  // Piece ends never decrease along the table, so the first piece that ends
  // after the offset is the one a scan in order would stop at.
  auto it = std::partition_point(pieces_.begin(), pieces_.end(), [offset](const TLayoutPiece& p) {
    return static_cast<uint32_t>(p.start) + p.length <= offset;
  });
  if (it == pieces_.end()) {
    uint32_t length = text_ != nullptr ? text_->Length() : 0;
    if (offset != length) return {};
    const TLayoutPiece& last = pieces_.back();
    return {last.column + last.length, last.row};
  }
  if (offset >= it->start) return {it->column + static_cast<int>(offset - it->start), it->row};
  const TLayoutPiece& before = it == pieces_.begin() ? *it : *(it - 1);
  return {before.column + before.length, before.row};
}

// Both binary searches need the table sorted by row; they bound the pieces of the wanted row.
uint16_t TTextLayout::OffsetAt(int column, int row) const {
  if (row < 0) {
    row = 0;
    column = 0;
  }
  auto first = std::lower_bound(pieces_.begin(), pieces_.end(), row,
                                [](const TLayoutPiece& p, int r) { return p.row < r; });
  auto last = std::upper_bound(first, pieces_.end(), row,
                               [](int r, const TLayoutPiece& p) { return r < p.row; });
  // A row without pieces gives the end of the piece before it, a row past the last one the text's
  // length, and a row above the first piece 0.
  if (first == last) {
    if (first != pieces_.end() && first != pieces_.begin()) {
      const TLayoutPiece& before = *(first - 1);
      return static_cast<uint16_t>(before.start + before.length);
    }
    if (row >= LineCount()) return text_ != nullptr ? text_->Length() : 0;
    return 0;
  }
  int bestDistance = -1;
  uint32_t bestOffset = 0;
  for (auto it = first; it != last; ++it) {
    const TLayoutPiece& p = *it;
    bool rule = p.kind != pkText;
    int distance = 0;
    uint32_t at = p.start;
    // For a text piece at column 5, width 3, start 20: column 2 is 3 away and gives 20, column 6
    // gives 21, column 10 is 2 away and gives 23. A rule gives its start throughout.
    if (column < p.column) {
      distance = p.column - column;
    } else if (column > p.column + p.width) {
      distance = column - p.column - p.width;
      if (!rule) at = p.start + p.length;
    } else if (!rule) {
      at = p.start + std::min<uint32_t>(p.length, static_cast<uint32_t>(column - p.column));
    }
    // On equal distance the earlier piece wins, so the column where two adjacent pieces meet gives
    // the end of the left one.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      bestOffset = at;
    }
  }
  return static_cast<uint16_t>(bestOffset);
}

}  // namespace mero
