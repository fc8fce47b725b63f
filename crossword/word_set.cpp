#include "crossword/word_set.h"

#include <bit>
#include <cstring>

namespace tg {

namespace {
// Eight bytes a step, each folded in by a multiply and mixed out with SplitMix64's finish: a few cycles
// for a word, where the library's hash is a call through the PLT that costs as much as the probe.
uint64_t Hash(std::string_view word) {
  constexpr uint64_t kMul = 0xBF58476D1CE4E5B9ull;
  uint64_t h = 0x9E3779B97F4A7C15ull ^ word.size();
  size_t i = 0;
  for (; i + 8 <= word.size(); i += 8) {
    uint64_t k;
    std::memcpy(&k, word.data() + i, sizeof k);
    h = (h ^ k) * kMul;
    h ^= h >> 31;
  }
  uint64_t tail = 0;
  for (size_t shift = 0; i < word.size(); ++i, shift += 8)
    tail |= static_cast<uint64_t>(static_cast<unsigned char>(word[i])) << shift;
  h = (h ^ tail) * 0x94D049BB133111EBull;
  h ^= h >> 29;
  h *= kMul;
  return h ^ (h >> 32);
}
uint32_t Tag(uint64_t hash) {
  return static_cast<uint32_t>(hash >> 32);
}
// A byte of the hash's high half, never 0 (a free slot): a probe reads these first, a table a core's
// cache holds, and most misses end there.
uint8_t Mark(uint64_t hash) {
  return static_cast<uint8_t>(hash >> 56) | 1;
}
}  // namespace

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
  return !word.empty() && !slots_.empty() && slots_[Find(word, Hash(word))].offset != 0;
}

}  // namespace tg
