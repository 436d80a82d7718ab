// Console rendering of laid-out text: rows of text with pieces at their
// columns, plain or with ANSI SGR styles.
#include "format/render_rows.h"

#include <algorithm>

namespace mero {

namespace {

// A layout that only borrows its text: it never deletes it, even when left
// through an exception.
class TLentLayout : public TTextLayout {
 public:
  ~TLentLayout() override { SetText(nullptr); }
};

struct RowPart {
  size_t column;  // 0-based
  std::string chars;
  TStyleSet style;
};

std::string SgrOf(TStyleSet style) {
  std::string codes;
  auto add = [&codes](const char* code) {
    if (!codes.empty()) codes += ';';
    codes += code;
  };
  if (style & kStyleBold) add("1");
  if (style & (kStyleUnderline | kStyleItalic | kStyleHypertext)) add("4");
  if (style & kStyleReverse) add("7");
  return codes.empty() ? std::string() : "\x1b[" + codes + "m";
}

std::string RenderRow(std::vector<RowPart>& parts, bool styled) {
  // Trailing blanks go: trim the parts from the right.
  while (!parts.empty()) {
    std::string& chars = parts.back().chars;
    size_t keep = chars.find_last_not_of(' ');
    if (keep != std::string::npos) {
      chars.resize(keep + 1);
      break;
    }
    parts.pop_back();
  }
  std::string row;
  size_t visible = 0;
  for (const RowPart& part : parts) {
    if (part.chars.empty()) continue;
    row.append(part.column - visible, ' ');
    std::string sgr = styled ? SgrOf(part.style) : std::string();
    if (sgr.empty()) {
      row += part.chars;
    } else {
      row += sgr + part.chars + "\x1b[0m";
    }
    visible = part.column + part.chars.size();
  }
  return row;
}

}  // namespace

std::vector<std::string> RenderLayoutRows(const TTextLayout& layout, bool styled) {
  std::vector<std::string> rows(static_cast<size_t>(layout.LineCount()));
  std::vector<RowPart> parts;
  size_t used = 0;  // columns taken on the current row
  int current = -1;
  auto flush = [&]() {
    if (current >= 0) rows[static_cast<size_t>(current)] = RenderRow(parts, styled);
    parts.clear();
    used = 0;
  };
  for (int i = 1; i <= layout.PieceCount(); ++i) {
    const TLayoutPiece& piece = layout.Piece(i);
    if (piece.row != current) {
      flush();
      current = piece.row;
    }
    size_t column = static_cast<size_t>(std::max(1, piece.column) - 1);
    if (column < used) continue;  // would overwrite text already on the row
    TPieceText text = layout.PieceText(i);
    std::replace(text.chars.begin(), text.chars.end(), static_cast<char>(TTextBuffer::kHardSpace), ' ');
    used = column + text.chars.size();
    TStyleSet style = piece.kind == pkText ? piece.style : 0;
    parts.push_back({column, std::move(text.chars), style});
  }
  flush();
  return rows;
}

std::vector<std::string> RenderRows(const TTextBuffer& text, int width, bool styled) {
  TLentLayout layout;
  layout.eMode = 2;
  layout.lMode = 2;
  layout.skipBlankLines = true;
  layout.SetText(&text);
  layout.SetSize(std::max(1, width), 0);
  layout.Format();
  return RenderLayoutRows(layout, styled);
}

}  // namespace mero
