// A set of words built once and only looked up: open addressing with linear probing over a power-of-two
// table of eight-byte slots (a tag of the word's hash and where the word is), beside it a byte a slot
// with a few bits of the hash, the words back to back in one string, each after its length. The bytes of
// a dictionary fit a core's cache, so a miss mostly costs one cached load and a hit two more, where a
// node-based set chases a bucket, a node and the string's heap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tg {

class WordSet {
 public:
  WordSet() = default;
  // Duplicates are kept once; empty words are not kept.
  explicit WordSet(const std::vector<std::string_view>& words);

  bool contains(std::string_view word) const;
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  struct Slot {
    uint32_t tag = 0;     // the hash's high half
    uint32_t offset = 0;  // of the word's length in text_; 0: a free slot
  };
  // The slot that holds the word, or the free slot where it would go.
  size_t Find(std::string_view word, uint64_t hash) const;
  std::string_view WordAt(uint32_t offset) const;

  std::vector<Slot> slots_;
  std::vector<uint8_t> marks_;  // per slot: 0 free, else Mark of the word's hash
  std::string text_;
  size_t size_ = 0;
};

}  // namespace tg
