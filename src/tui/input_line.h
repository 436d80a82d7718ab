// Input lines: one line of editable text with a maximum length, scrolling, selection and overwrite.
#pragma once

#include <string>

#include "tui/view.h"

namespace tui {

class InputLine : public View {
 public:
  InputLine(const Rect& bounds, int maxLen);
  void Draw() override;
  void HandleEvent(Event& e) override;
  void SetState(std::uint16_t mask, bool enable) override;
  std::string_view GetPalette() const override { return "\x13\x14\x15"; }
  // Data record: one length byte, then maxLen bytes of text.
  std::size_t DataSize() override { return static_cast<std::size_t>(maxLen) + 1; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  const std::string& Text() const { return data_; }
  void SetText(std::string_view s);
  void SelectAll(bool enable);
  int CursorPos() const { return curPos_; }
  int FirstPos() const { return firstPos_; }
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }

  // The clipboard: the selection copied or cut; the first line of the
  // clipboard pasted over the selection (as much as fits).
  void ClipCopy();
  void ClipCut();
  void ClipPaste();

  const int maxLen;

 protected:
  // False where the text must not leave the line (a masked line).
  virtual bool CanCopy() const { return true; }
  // What a stored character is shown as, and whether scroll arrows show (a masked line overrides both).
  virtual unsigned char ShownChar(unsigned char c) const { return c; }
  virtual bool ShowArrows() const { return true; }

 private:
  void DeleteSelection();
  void Adjust();
  std::string data_;
  int curPos_ = 0, firstPos_ = 0, selStart_ = 0, selEnd_ = 0, anchor_ = 0;
};

}  // namespace tui
