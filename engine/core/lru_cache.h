// A cache with a byte budget: entries by string key, each with its size, the least recently used let go
// first once the budget is exceeded. Entries used in the current round (a frame) are never let go, so a
// round may go over the budget for as long as it needs them. Pointers to values stay valid until their
// entry is let go.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Value>
class LruCache {
 public:
  explicit LruCache(size_t budgetBytes) : budget_(budgetBytes) {}

  // Null when nothing is kept under the key; a hit counts as a use in this round.
  Value* Find(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
      ++misses_;
      return nullptr;
    }
    ++hits_;
    Touch(it->second);
    return &it->second.value;
  }
  bool Contains(std::string_view key) const { return entries_.find(key) != entries_.end(); }

  // Keeps the value under the key (replacing what was there), as used in this round.
  Value& Insert(const std::string& key, Value value, size_t bytes) {
    Erase(key);
    order_.push_front(key);
    Entry& e = entries_.emplace(key, Entry{std::move(value), bytes, round_, order_.begin()}).first->second;
    bytes_ += bytes;
    return e.value;
  }
  void Erase(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    Drop(it);
  }

  // A new round begins: what the last one used may go once the budget needs it.
  void NextRound() { ++round_; }
  // Lets go of the least recently used entries not used in this round until the bytes fit the budget.
  void Trim() {
    while (bytes_ > budget_ && !order_.empty()) {
      auto it = entries_.find(order_.back());
      if (it->second.round == round_) return;  // everything older is gone: the rest is in use
      Drop(it);
    }
  }
  void Clear() {
    while (!order_.empty()) Drop(entries_.find(order_.back()));
  }

  // Called with each key as its entry is let go (by Trim, Erase, Insert or Clear).
  void OnDrop(std::function<void(const std::string&)> fn) { onDrop_ = std::move(fn); }

  size_t bytes() const { return bytes_; }
  size_t budget() const { return budget_; }
  void SetBudget(size_t bytes) { budget_ = bytes; }
  size_t size() const { return entries_.size(); }
  size_t hits() const { return hits_; }
  size_t misses() const { return misses_; }

 private:
  struct Entry {
    Value value;
    size_t bytes;
    size_t round;
    std::list<std::string>::iterator at;  // in order_, newest first
  };
  void Touch(Entry& e) {
    e.round = round_;
    order_.splice(order_.begin(), order_, e.at);
  }
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;

  void Drop(typename Map::iterator it) {
    std::string key = it->first;
    bytes_ -= it->second.bytes;
    order_.erase(it->second.at);
    entries_.erase(it);
    if (onDrop_) onDrop_(key);
  }

  size_t budget_;
  size_t bytes_ = 0;
  size_t round_ = 0;
  size_t hits_ = 0, misses_ = 0;
  Map entries_;
  std::list<std::string> order_;
  std::function<void(const std::string&)> onDrop_;
};

}  // namespace engine
