// An ordered list of items found by key: the items keep the order in which
// they were added, and a hash index makes finding one cost the same however
// long the list grows.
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
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second];
  }
  const Item* Find(const Key& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second];
  }

  // The item with this key, appended as `fresh` when there is none.
  Item& FindOrAdd(const Key& key, Item fresh) {
    auto [it, added] = index_.try_emplace(key, items_.size());
    if (added) items_.push_back(std::move(fresh));
    return items_[it->second];
  }

  void Clear() {
    items_.clear();
    index_.clear();
  }

 private:
  std::vector<Item> items_;
  std::unordered_map<Key, std::size_t> index_;
};

}  // namespace mero
