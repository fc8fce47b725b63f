#include "engine/random/random.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <random>

#include "engine/core/engine.h"

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

int SystemSeed() {
  try {
    std::random_device device;
    return static_cast<int>(device());
  } catch (...) {  // no entropy source: the clock still differs between runs
    return static_cast<int>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

// The state of the current context, cached per thread: the service lookup (a hash of the type's name)
// costs more than a draw, and the league's simulation draws a hundred thousand times in one catch-up.
// Making or destroying any state changes the generation, so a cache never outlives its state.
std::atomic<uint64_t> g_generation{0};

struct StateCache {
  Engine* engine = nullptr;
  RandomState* state = nullptr;
  uint64_t generation = 0;
};
thread_local StateCache t_cache;

RandomState& State() {
  Engine& engine = Engine::Current();
  if (t_cache.engine != &engine || t_cache.generation != g_generation.load(std::memory_order_acquire)) {
    RandomState* state = &engine.Service<RandomState>();
    t_cache = {&engine, state, g_generation.load(std::memory_order_acquire)};
  }
  return *t_cache.state;
}

constexpr uint32_t kFloatSteps = 1u << 24;  // every step of [0, 1] is exact in a float

}  // namespace

RandomState::RandomState(Engine& engine) {
  InitState(engine.config().seed.value_or(SystemSeed()));
  g_generation.fetch_add(1, std::memory_order_acq_rel);
}

RandomState::~RandomState() { g_generation.fetch_add(1, std::memory_order_acq_rel); }

void RandomState::InitState(int seed) {
  uint64_t x = static_cast<uint32_t>(seed);
  uint64_t a = SplitMix64(x), b = SplitMix64(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the one state xoshiro never leaves
}

uint32_t RandomState::NextU32() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

// Lemire's multiply-and-reject.
uint32_t RandomState::Below(uint32_t bound) {
  if (bound == 0) return 0;
  uint64_t m = uint64_t{NextU32()} * bound;
  auto low = static_cast<uint32_t>(m);
  if (low < bound) {
    const uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      m = uint64_t{NextU32()} * bound;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<uint32_t>(m >> 32);
}

namespace Random {

void InitState(int seed) {
  State().InitState(seed);
}

int Range(int min, int max) {
  if (min >= max) return min;
  auto width = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(static_cast<int64_t>(min) + State().Below(width));
}

float value() {
  return static_cast<float>(State().Below(kFloatSteps + 1)) / kFloatSteps;
}

float Range(float min, float max) {
  if (min == max) return min;
  return std::lerp(min, max, value());  // lerp(a, b, 1) is exactly b
}

Vector2 insideUnitCircle() {
  while (true) {
    Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (p.x * p.x + p.y * p.y <= 1.f) return p;
  }
}

}  // namespace Random

}  // namespace engine
