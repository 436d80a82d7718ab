// List viewers: a scrolling list of rows in one or more columns with a focused item; list boxes
// hold strings; sorted list boxes search incrementally as letters are typed.
#pragma once

#include <string>
#include <vector>

#include "tui/view.h"

namespace tui {

class ScrollBar;

class ListViewer : public View {
 public:
  ListViewer(const Rect& bounds, int numCols, ScrollBar* hScroll, ScrollBar* vScroll);
  void Draw() override;
  void HandleEvent(Event& e) override;
  void SetState(std::uint16_t mask, bool enable) override;
  void ChangeBounds(const Rect& bounds) override;
  std::string_view GetPalette() const override { return "\x1A\x1A\x1B\x1C\x1D"; }

  virtual std::string GetText(int item, int maxLen) const;
  virtual bool IsSelected(int item) const { return item == focused; }
  virtual void FocusItem(int item);
  virtual void SelectItem(int item);  // double click or Space: broadcast cmListItemSelected
  void FocusItemNum(int item);
  void SetRange(int range);
  int Range() const { return range_; }

  int numCols;
  int topItem = 0;
  int focused = 0;
  ScrollBar* hScrollBar;
  ScrollBar* vScrollBar;

 protected:
  int ItemAt(Point local) const;
  int range_ = 0;
};

struct ListBoxRec {
  const std::vector<std::string>* items;
  std::uint16_t selection;
};

class ListBox : public ListViewer {
 public:
  ListBox(const Rect& bounds, int numCols, ScrollBar* vScroll);
  void NewList(std::vector<std::string> items);
  const std::vector<std::string>& Items() const { return items_; }
  std::string GetText(int item, int maxLen) const override;
  std::size_t DataSize() override { return sizeof(ListBoxRec); }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

 protected:
  std::vector<std::string> items_;
};

// A list box over items in order; typed characters extend a search prefix (case-blind) and focus
// the first item that starts with it; Backspace shortens it; moving otherwise clears it.
class SortedListBox : public ListBox {
 public:
  using ListBox::ListBox;
  void HandleEvent(Event& e) override;
  void FocusItem(int item) override;
  const std::string& SearchText() const { return search_; }

 protected:
  // The first item whose text starts with prefix, or -1.
  virtual int FindPrefix(std::string_view prefix) const;

 private:
  std::string search_;
  bool searching_ = false;
};

}  // namespace tui
