// The engine's one global random generator, per engine context (xoshiro128**, seeded through
// splitmix64). It is seeded from EngineConfig::seed when the context has one (tests do), else from the
// system. Main thread only.
//
//   Random::InitState(42);            // the same seed replays the same sequence, for every draw below
//   int i = Random::Range(0, 10);     // 0..9: the upper bound is excluded; min >= max gives min
//   float f = Random::Range(0.f, 1.f);// both bounds included; equal bounds give that value
//   Random::Shuffle(letters);         // Fisher-Yates from the last element down, one Range() per step
#pragma once

#include <cstdint>
#include <iterator>
#include <ranges>
#include <utility>

#include "engine/core/math.h"

namespace engine {

class Engine;

class RandomState {
 public:
  explicit RandomState(Engine& engine);
  ~RandomState();
  RandomState(const RandomState&) = delete;
  RandomState& operator=(const RandomState&) = delete;

  void InitState(int seed);
  uint32_t NextU32();
  // Uniform in [0, bound) without modulo bias; bound 0 gives 0.
  uint32_t Below(uint32_t bound);

 private:
  uint32_t s_[4];
};

namespace Random {

void InitState(int seed);
int Range(int min, int max);
float Range(float min, float max);
// Uniform in [0, 1], both ends included.
float value();
// A point inside or on the unit circle, uniformly spread over its area.
Vector2 insideUnitCircle();

template <std::ranges::random_access_range R>
void Shuffle(R&& range) {
  auto first = std::ranges::begin(range);
  const auto n = static_cast<int>(std::ranges::distance(range));
  for (int i = n - 1; i > 0; --i) {
    int j = Range(0, i + 1);
    using std::swap;
    swap(first[i], first[j]);
  }
}

}  // namespace Random

}  // namespace engine
