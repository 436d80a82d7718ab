// An ordered list of items found by key: the items keep the order in which
// they were added. A short list is searched from its start; once it grows
// past a few items a hash index makes finding one cost the same however long
// the list grows.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mero {

template <class Key, class Item>
class TKeyedList {
 public:
  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  Item& operator[](std::size_t i) { return items_[i]; }
  const Item& operator[](std::size_t i) const { return items_[i]; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  Item* Find(const Key& key) {
    const std::size_t i = IndexOf(key);
    return i == kNone ? nullptr : &items_[i];
  }
  const Item* Find(const Key& key) const {
    const std::size_t i = IndexOf(key);
    return i == kNone ? nullptr : &items_[i];
  }

  // The item with this key, appended as make() when there is none (make is
  // not called for an item that is there).
  template <class Make>
  Item& FindOrMake(const Key& key, Make make) {
    const std::size_t i = IndexOf(key);
    if (i != kNone) return items_[i];
    keys_.push_back(key);
    items_.push_back(make());
    if (!index_.empty()) {
      index_.emplace(key, items_.size() - 1);
    } else if (items_.size() > kShort) {
      for (std::size_t k = 0; k < keys_.size(); ++k) index_.emplace(keys_[k], k);
    }
    return items_.back();
  }

  // The item with this key, appended as `fresh` when there is none.
  Item& FindOrAdd(const Key& key, Item fresh) {
    return FindOrMake(key, [&] { return std::move(fresh); });
  }

  void Clear() {
    items_.clear();
    keys_.clear();
    index_.clear();
  }

 private:
  static constexpr std::size_t kShort = 8;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::size_t IndexOf(const Key& key) const {
    if (index_.empty()) {
      for (std::size_t k = 0; k < keys_.size(); ++k) {
        if (keys_[k] == key) return k;
      }
      return kNone;
    }
    const auto it = index_.find(key);
    return it == index_.end() ? kNone : it->second;
  }

  std::vector<Item> items_;
  std::vector<Key> keys_;
  std::unordered_map<Key, std::size_t> index_;  // empty while the list is short
};

}  // namespace mero
