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
  // For a caller that has the hash already: `hash` is Hash(word).
  bool contains(std::string_view word, uint64_t hash) const;

  // The set's hash of a word: its bytes eight at a time from the first, each block folded in by a
  // multiply, the rest (fewer than eight) as one little-endian number, mixed out with SplitMix64's
  // finish. In steps for a caller that makes a word's bytes in registers and need not read them back.
  static uint64_t Hash(std::string_view word);
  static uint64_t HashStart(size_t size) { return 0x9E3779B97F4A7C15ull ^ size; }
  static uint64_t HashBlock(uint64_t h, uint64_t eight) {
    h = (h ^ eight) * kHashMul;
    return h ^ (h >> 31);
  }
  static uint64_t HashFinish(uint64_t h, uint64_t rest) {
    h = (h ^ rest) * 0x94D049BB133111EBull;
    h ^= h >> 29;
    h *= kHashMul;
    return h ^ (h >> 32);
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  static constexpr uint64_t kHashMul = 0xBF58476D1CE4E5B9ull;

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
