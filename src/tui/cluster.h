// Clusters of items in columns: check boxes (a bit per item of a 16-bit value) and radio buttons.
#pragma once

#include <string>
#include <vector>

#include "tui/view.h"

namespace tui {

class Cluster : public View {
 public:
  Cluster(const Rect& bounds, std::vector<std::string> items);
  void Draw() override;
  void HandleEvent(Event& e) override;
  void SetState(std::uint16_t mask, bool enable) override;
  std::string_view GetPalette() const override { return "\x10\x11\x12\x1F"; }
  std::size_t DataSize() override { return sizeof(std::uint16_t); }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  virtual bool Mark(int item) const = 0;
  virtual void Press(int item) = 0;
  virtual void MovedTo(int) {}
  // Bring the selected item in line with the value when the cluster is selected.
  virtual void SyncSel() {}
  // Enable or disable single items (bit i for item i).
  void SetItemEnabled(int item, bool enable);
  bool ItemEnabled(int item) const { return item < 32 && (enableMask_ >> item) & 1u; }
  int Sel() const { return sel_; }
  int ItemCount() const { return static_cast<int>(strings_.size()); }

  std::uint16_t value = 0;

 protected:
  virtual std::string_view Icon() const = 0;  // five cells; the mark goes in the middle one
  virtual unsigned char MarkChar() const = 0;
  int ItemAt(Point local) const;
  Point ItemPos(int item) const;
  int Column(int item) const;
  void MoveSel(int to);
  std::vector<std::string> strings_;
  int sel_ = 0;
  std::uint32_t enableMask_ = 0xFFFFFFFFu;
};

class CheckBoxes : public Cluster {
 public:
  using Cluster::Cluster;
  bool Mark(int item) const override { return (value >> item) & 1u; }
  void Press(int item) override { value = static_cast<std::uint16_t>(value ^ (1u << item)); DrawView(); }

 protected:
  std::string_view Icon() const override { return " [ ] "; }
  unsigned char MarkChar() const override { return 'X'; }
};

class RadioButtons : public Cluster {
 public:
  using Cluster::Cluster;
  bool Mark(int item) const override { return value == item; }
  void Press(int item) override { value = static_cast<std::uint16_t>(item); DrawView(); }
  void MovedTo(int item) override { value = static_cast<std::uint16_t>(item); }
  void SyncSel() override;
  void SetData(const void* rec) override;

 protected:
  std::string_view Icon() const override { return " ( ) "; }
  unsigned char MarkChar() const override { return 0x07; }
};

}  // namespace tui
