#include "crossword/word_set.h"

#include <bit>
#include <cstring>

namespace tg {

namespace {
uint32_t Tag(uint64_t hash) {
  return static_cast<uint32_t>(hash >> 32);
}
// A byte of the hash's high half, never 0 (a free slot): a probe reads these first, a table a core's
// cache holds, and most misses end there.
uint8_t Mark(uint64_t hash) {
  return static_cast<uint8_t>(hash >> 56) | 1;
}
}  // namespace

// A few cycles for a word, where the library's hash is a call through the PLT that costs as much as the
// probe.
uint64_t WordSet::Hash(std::string_view word) {
  uint64_t h = HashStart(word.size());
  size_t i = 0;
  for (; i + 8 <= word.size(); i += 8) {
    uint64_t eight;
    std::memcpy(&eight, word.data() + i, sizeof eight);
    h = HashBlock(h, eight);
  }
  // The rest in overlapping loads rather than a loop a byte a step; overlapping bytes are equal, so an or
  // of the loads is the number.
  const size_t left = word.size() - i;
  uint64_t rest = 0;
  if (word.size() >= 8) {
    std::memcpy(&rest, word.data() + word.size() - 8, sizeof rest);
    rest = left == 0 ? 0 : rest >> (64 - 8 * left);
  } else if (left >= 4) {
    uint32_t low, high;
    std::memcpy(&low, word.data(), sizeof low);
    std::memcpy(&high, word.data() + left - 4, sizeof high);
    rest = low | static_cast<uint64_t>(high) << (8 * (left - 4));
  } else if (left > 0) {
    const auto byte = [&](size_t at) {
      return static_cast<uint64_t>(static_cast<unsigned char>(word[at])) << (8 * at);
    };
    rest = byte(0) | byte(left / 2) | byte(left - 1);
  }
  return HashFinish(h, rest);
}

WordSet::WordSet(const std::vector<std::string_view>& words) : text_(1, '\0') {  // offset 0 is no word
  // Half full at most: a miss mostly meets a free slot at once.
  slots_.resize(std::bit_ceil(2 * words.size() + 1));
  marks_.resize(slots_.size());
  for (std::string_view word : words) {
    if (word.empty()) continue;
    const uint64_t hash = Hash(word);
    Slot& slot = slots_[Find(word, hash)];
    if (slot.offset != 0) continue;
    slot = {Tag(hash), static_cast<uint32_t>(text_.size())};
    marks_[&slot - slots_.data()] = Mark(hash);
    const auto length = static_cast<uint32_t>(word.size());
    text_.append(reinterpret_cast<const char*>(&length), sizeof length);
    text_ += word;
    ++size_;
  }
}

std::string_view WordSet::WordAt(uint32_t offset) const {
  uint32_t length;
  std::memcpy(&length, text_.data() + offset, sizeof length);
  return std::string_view(text_).substr(offset + sizeof length, length);
}

size_t WordSet::Find(std::string_view word, uint64_t hash) const {
  const size_t mask = slots_.size() - 1;
  const uint32_t tag = Tag(hash);
  const uint8_t mark = Mark(hash);
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    if (marks_[i] == 0) return i;
    if (marks_[i] != mark) continue;
    const Slot& slot = slots_[i];
    if (slot.tag == tag && WordAt(slot.offset) == word) return i;
  }
}

bool WordSet::contains(std::string_view word) const {
  return contains(word, Hash(word));
}

bool WordSet::contains(std::string_view word, uint64_t hash) const {
  // A miss ends on a free mark: reading its slot would be one more cache miss for nothing.
  return !word.empty() && !slots_.empty() && marks_[Find(word, hash)] != 0;
}

}  // namespace tg
