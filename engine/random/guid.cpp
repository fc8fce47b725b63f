/*
 * Builds version 4 GUID text out of four 32-bit words. The words come from std::random_device, or
 * from a sequence stored per context once that context has been seeded. NewGuid spreads them over
 * 16 bytes, overwrites the version and variant bits and prints the rest as hexadecimal.
 */
#include "engine/random/guid.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>

#include "engine/core/context_slot.h"

namespace engine {

namespace {

std::array<uint32_t, 4> EntropyWords() {
  std::array<uint32_t, 4> words{};
  try {
    std::random_device device;
    for (auto& w : words) w = device();
  } catch (...) {
    // No entropy source: mix the clock with a per-process counter so ids at least differ.
    static std::atomic<uint64_t> counter{0};
    uint64_t x = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                 (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    for (auto& w : words) {
      x ^= x >> 33;
      x *= 0xFF51AFD7ED558CCDull;
      x ^= x >> 33;
      w = static_cast<uint32_t>(x);
    }
  }
  return words;
}

// The seeded sequence of a context (splitmix64); none: the system's entropy.
struct GuidSequence {
  std::optional<uint64_t> state;
};

std::array<uint32_t, 4> Words() {
  GuidSequence* seeded = FindPerContext<GuidSequence>();
  if (!seeded || !seeded->state) return EntropyWords();
  std::array<uint32_t, 4> words{};
  // Each 64-bit step fills two words, low half first, so one GUID advances the stored state twice.
  for (size_t i = 0; i < words.size(); i += 2) {
    uint64_t z = (*seeded->state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    words[i] = static_cast<uint32_t>(z);
    words[i + 1] = static_cast<uint32_t>(z >> 32);
  }
  return words;
}

}  // namespace

void SeedGuids(int seed) {
  // The cast to uint32_t prevents sign extension: seed -1 becomes 0xFFFFFFFF with the upper 32
  // bits zero.
  PerContext<GuidSequence>().state = static_cast<uint32_t>(seed);
}

std::string NewGuid() {
  auto words = Words();
  uint8_t bytes[16];
  // Takes the lowest byte of each word first, whatever the machine's byte order: word 0x11223344
  // prints as "44332211".
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  // Keeps the low six bits: 0xFF becomes 0xBF, so the fourth group starts with 8, 9, a or b.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(kHex[bytes[i] >> 4]);
    out.push_back(kHex[bytes[i] & 0x0F]);
  }
  return out;
}

}  // namespace engine
