// TLayoutRun: the state of one Format pass over a text: reading characters
// and caret codes, wrapping runs into pieces, centring and page ejects.
#pragma once

#include <cstdint>

#include "format/text_layout.h"

namespace mero {

class TLayoutRun {
 public:
  explicit TLayoutRun(TTextLayout& layout);
  // Reads the whole text into the layout's piece table.
  void Read();

 private:
  // Handles the code at the caret at position i; returns where reading goes on.
  uint32_t HandleCode(uint32_t i);
  uint32_t HandleTitle(uint32_t i);
  uint32_t SkipLineEnds(uint32_t i) const;

  void CloseRun(uint32_t end);
  void Place(uint32_t start, uint32_t count, int lineX);
  void PlaceRule(uint32_t caret, uint8_t kind);
  void CentreBlock();
  void PageEject();
  void ApplyVerticalCentring();
  void NextRow() { ++row_; }
  int RightLimit() const;
  int NextStop() const;

  TTextLayout& layout_;
  const uint8_t* t_;
  uint32_t len_;
  TStyleSet style_ = 0;
  int row_ = 0;
  int x_ = 0;
  uint32_t runStart_ = 0;
  int baseWidth_ = 0;
  int centreRow_ = 0;
  size_t blockFirst_ = 0;
  bool verticalCentring_ = false;
};

}  // namespace mero
