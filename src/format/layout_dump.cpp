// A readable dump of a laid-out text's pieces.
#include "format/layout_dump.h"

namespace mero {

// Walks a layout's pieces in table order, counted from 1, and writes one line for each.
// StyleLetters tests the set against a fixed table, so the letters keep the table's order however
// the styles were combined.
std::string StyleLetters(TStyleSet style) {
  static constexpr struct {
    TStyleSet flag;
    char letter;
  } kLetters[] = {{kStyleBold, 'B'},    {kStyleBlink, 'F'},   {kStyleUnderline, 'U'},
                  {kStyleItalic, 'I'},  {kStyleReverse, 'R'}, {kStyleCentred, 'C'},
                  {kStyleWide, '#'},    {kStyleHypertext, 'H'}};
  std::string out;
  for (const auto& l : kLetters) {
    if (style & l.flag) out.push_back(l.letter);
  }
  return out;
}

std::string DumpPieces(const TTextLayout& layout) {
  std::string out;
  for (int i = 1; i <= layout.PieceCount(); ++i) {
    const TLayoutPiece& p = layout.Piece(i);
    out += std::to_string(p.row) + ":" + std::to_string(p.column) + " ";
    // The start and length of a rule cover its caret code, not drawn characters, so the width is
    // written instead: a single rule 78 wide on row 4 gives `4:1 single*78`.
    if (p.kind == pkSingleRule || p.kind == pkDoubleRule) {
      out += (p.kind == pkSingleRule ? "single*" : "double*") + std::to_string(p.width) + "\n";
      continue;
    }
    out += "\"" + layout.PieceText(i).chars + "\"";
    if (p.style != 0) out += " +" + StyleLetters(p.style);
    out += "\n";
  }
  return out;
}

}  // namespace mero
