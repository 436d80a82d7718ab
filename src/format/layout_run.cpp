// One Format pass: reads the text with its caret codes, wraps runs at the
// right limit, places pieces, centres blocks and rows, and breaks pages.
#include "format/layout_run.h"

#include <algorithm>

#include "services/busy_indicator.h"

namespace mero {

namespace {

constexpr uint8_t kCR = 13;
constexpr uint8_t kCaret = '^';
constexpr uint8_t kSpace = ' ';
constexpr uint32_t kMaxPiece = 255;
constexpr uint32_t kTickEvery = 4096;  // characters between busy ticks

uint8_t Upper(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

TLayoutRun::TLayoutRun(TTextLayout& layout)
    : layout_(layout), t_(layout.text_->Data()), len_(layout.text_->Length()) {}

int TLayoutRun::RightLimit() const { return baseWidth_ + IndentState().rightAdjustment; }

int TLayoutRun::NextStop() const {
  int step = std::max<int>(1, IndentState().step);
  return (x_ / step) * step + step;
}

void TLayoutRun::Read() {
  ResetIndentState();
  baseWidth_ = layout_.width_;
  layout_.widest_ = 0;
  layout_.pieces_.clear();
  style_ = 0;
  verticalCentring_ = false;
  blockFirst_ = 0;
  row_ = 0;
  x_ = 0;
  uint32_t i = 0;
  if (t_ == nullptr) return;
  if (layout_.skipBlankLines) {
    while (i < len_ && t_[i] == kCR) ++i;
  }
  runStart_ = i;
  uint32_t nextTick = i + kTickEvery;
  while (i <= len_) {
    if (i >= nextTick) {
      BusyTick();
      nextTick = i + kTickEvery;
    }
    uint8_t c = t_[i];
    if (c == kCR) {
      CloseRun(i);
      ResetIndentState();
      NextRow();
      x_ = 0;
      runStart_ = ++i;
      continue;
    }
    // A caret before a line end is an ordinary character.
    if (c == kCaret && i + 1 < len_ && t_[i + 1] != kCR) {
      i = HandleCode(i);
      continue;
    }
    ++i;
  }
  ApplyVerticalCentring();
}

uint32_t TLayoutRun::SkipLineEnds(uint32_t i) const {
  if (!layout_.skipBlankLines) return i;
  while (i < len_ && t_[i] == kCR) ++i;
  return i;
}

uint32_t TLayoutRun::HandleCode(uint32_t i) {
  uint8_t code = Upper(t_[i + 1]);
  if (code >= '1' && code <= '9') {
    // Numbered item: the pending characters are dropped and the digit shown.
    runStart_ = i + 1;
    x_ = (i + 2 < len_ && IsDigit(t_[i + 2])) ? 3 : 4;
    return i + 2;
  }
  TStyleSet flag = StyleFlagOfCode(code);
  bool known = flag != 0 || code == 'T' || code == 'E' || code == 'L' || code == 'J' || code == 'V' ||
               code == 'W' || code == '(' || code == '>' || code == ']' || code == '"';
  if (!known) return i + 2;  // shown as typed, part of the pending run

  CloseRun(i);
  uint32_t next = i + 2;
  TIndentState& indent = IndentState();
  switch (code) {
    case 'C':
      style_ ^= kStyleCentred;
      if (style_ & kStyleCentred) {
        centreRow_ = row_;
      } else {
        CentreBlock();
      }
      break;
    case '#':
      style_ ^= kStyleWide;
      baseWidth_ = (style_ & kStyleWide) ? 78 : layout_.width_;
      break;
    case 'T':
      return HandleTitle(i);
    case 'E':
      ResetIndentState();
      if (layout_.eMode == 1) NextRow();
      x_ = 0;
      if (layout_.eMode == 1) {
        PlaceRule(i, pkSingleRule);
        NextRow();
      } else if (layout_.eMode == 2) {
        PageEject();
      }
      next = SkipLineEnds(next);
      break;
    case 'L':
      ResetIndentState();
      NextRow();
      x_ = 0;
      if (layout_.lMode == 2) {
        ApplyVerticalCentring();
        blockFirst_ = layout_.pieces_.size();
        verticalCentring_ = false;
        PageEject();
      } else {
        if (layout_.lMode == 1) PlaceRule(i, pkDoubleRule);
        NextRow();
        blockFirst_ = layout_.pieces_.size();
        verticalCentring_ = false;
      }
      x_ = 0;
      next = SkipLineEnds(next);
      break;
    case 'J':
      ResetIndentState();
      NextRow();
      x_ = 0;
      if (layout_.lMode == 2 && layout_.pageHeight_ > 0) {
        int h = layout_.pageHeight_;
        int r = row_ % h;
        row_ += (r < h / 2) ? h / 2 - r : h - r;
      }
      next = SkipLineEnds(next);
      break;
    case 'V':
      verticalCentring_ = !verticalCentring_;
      break;
    case 'W':
      layout_.wholeWindow_ = true;
      break;
    case '(':
      break;
    case '>':
      x_ = NextStop();
      indent.used = true;
      break;
    case ']':
      x_ = NextStop();
      indent.continuationIndent = static_cast<int16_t>(std::min(x_, 32767));
      indent.used = true;
      break;
    case '"':
      x_ = NextStop();
      indent.continuationIndent = static_cast<int16_t>(std::min(x_, 32767));
      if (indent.rightAdjustment > -32000) {
        indent.rightAdjustment = static_cast<int16_t>((indent.rightAdjustment / 3) * 3 - 3);
      }
      indent.used = true;
      break;
    default:  // B F U I R H
      style_ ^= flag;
      break;
  }
  runStart_ = next;
  return next;
}

uint32_t TLayoutRun::HandleTitle(uint32_t i) {
  if (x_ > 0) NextRow();
  uint32_t start = i + 2;
  uint32_t end = start;
  while (end < len_ && t_[end] != kCR) ++end;
  style_ ^= kStyleBold;
  int length = static_cast<int>(end - start);
  // A title wider than the layout starts at column 1.
  int lineX = std::max(0, (layout_.width_ - length) / 2);
  Place(start, end - start, lineX);
  style_ ^= kStyleBold;
  NextRow();
  x_ = 0;
  runStart_ = end + 1;
  return end + 1;
}

void TLayoutRun::CloseRun(uint32_t j) {
  uint32_t s = runStart_;
  const int a = RightLimit();
  const int cont = IndentState().continuationIndent;
  while (x_ + static_cast<int64_t>(j - s) > a) {
    int64_t hard = static_cast<int64_t>(s) + a - x_;
    if (hard < static_cast<int64_t>(s)) {
      // Already past the limit (tabs near the margin): start a new row first.
      if (x_ > cont) {
        NextRow();
        x_ = cont;
        continue;
      }
      break;  // even a fresh row starts past the limit: place the rest as it is
    }
    int64_t k = hard;
    while (k >= static_cast<int64_t>(s) && t_[k] != kSpace) --k;
    uint32_t brk;
    if (k >= static_cast<int64_t>(s)) {
      brk = static_cast<uint32_t>(k);
    } else if (static_cast<int64_t>(j - s) < a) {
      NextRow();  // the whole run moves to a new row
      x_ = cont;
      break;
    } else {
      brk = static_cast<uint32_t>(hard);
      if (brk == s) {  // nothing fits on this row
        if (x_ > cont) {
          NextRow();
          x_ = cont;
          continue;
        }
        break;
      }
    }
    while (brk < j && t_[brk] == kSpace) ++brk;
    Place(s, brk - s, x_);
    NextRow();
    x_ = cont;
    s = brk;
  }
  if (j >= s) {
    Place(s, j - s, x_);
    x_ += static_cast<int>(j - s);
  }
  runStart_ = j;
}

void TLayoutRun::Place(uint32_t start, uint32_t count, int lineX) {
  auto& pieces = layout_.pieces_;
  do {
    uint32_t n = std::min(count, kMaxPiece);
    TLayoutPiece p;
    p.start = static_cast<uint16_t>(start);
    p.length = static_cast<uint8_t>(n);
    p.width = static_cast<uint16_t>(n);
    p.kind = pkText;
    p.style = style_;
    p.row = row_;
    p.column = lineX + 1;
    pieces.push_back(p);
    layout_.widest_ = std::max(layout_.widest_, p.column + p.width);
    start += n;
    count -= n;
    lineX += static_cast<int>(n);
  } while (count > 0);
}

void TLayoutRun::PlaceRule(uint32_t caret, uint8_t kind) {
  TLayoutPiece p;
  p.start = static_cast<uint16_t>(caret);
  p.length = 2;
  p.kind = kind;
  p.style = 0;
  p.width = static_cast<uint16_t>(std::clamp(baseWidth_, 0, 65535));
  p.row = row_;
  p.column = 1;
  layout_.pieces_.push_back(p);
  layout_.widest_ = std::max(layout_.widest_, p.column + p.width);
}

void TLayoutRun::CentreBlock() {
  auto& pieces = layout_.pieces_;
  // Pieces of the block are at the end of the table; walk them row by row.
  size_t end = pieces.size();
  while (end > 0 && pieces[end - 1].row >= centreRow_) {
    int row = pieces[end - 1].row;
    size_t begin = end;
    int rightEdge = 0;
    bool shown = false;  // the row holds characters, not only empty pieces
    while (begin > 0 && pieces[begin - 1].row == row) {
      --begin;
      rightEdge = std::max(rightEdge, pieces[begin].column + pieces[begin].width);
      shown = shown || pieces[begin].width > 0;
    }
    int shift = std::max(0, (layout_.width_ - rightEdge) / 2);
    for (size_t k = begin; k < end; ++k) pieces[k].column += shift;
    // Text after the block on its last row goes on past the block's new right edge.
    if (row == row_ && shown) x_ += shift;
    end = begin;
  }
}

void TLayoutRun::PageEject() {
  int h = layout_.pageHeight_;
  if (h > 0) {
    row_ += h - row_ % h;
  } else if (!layout_.pieces_.empty()) {
    // No pages: an eject only makes sure the text goes on on a fresh row.
    row_ = std::max(row_, layout_.pieces_.back().row + 1);
  }
  BusyTick();
}

void TLayoutRun::ApplyVerticalCentring() {
  if (!verticalCentring_) return;
  auto& pieces = layout_.pieces_;
  if (blockFirst_ >= pieces.size()) return;
  int shift = (layout_.pageHeight_ + pieces[blockFirst_].row - row_) / 2;
  if (shift <= 0) return;
  for (size_t k = blockFirst_; k < pieces.size(); ++k) pieces[k].row += shift;
  // Text after the block never goes above it, so rows stay in order.
  row_ = std::max(row_, pieces.back().row + 1);
}

}  // namespace mero
