// One frame of a busy scene: 1,000 active objects with an updating component, 500 running tweens
// and 200 routines.
#include <benchmark/benchmark.h>

#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

// The load is layered on the same objects: 0 to 199 carry this component, a tween and a routine,
// 200 to 499 this component and a tween, and 500 to 999 this component alone.
struct Spinner : Component {
  float angle = 0;
  void Update() override {
    // Scaled by frame time, so the turn is 90 degrees per game second at whatever step: a delta of
    // 0.02 adds 1.8.
    angle += static_cast<float>(Time::deltaTime()) * 90.f;
    transform().SetLocalRotationZ(angle);
  }
};

Routine Ticker(int* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame();
  }
}

void BM_Frame(benchmark::State& state) {
  engine::testing::World world;
  GameObject* root = GameObject::Create("Root");
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = GameObject::Create("Obj" + std::to_string(i), root);
    spinners.push_back(go->AddComponent<Spinner>());
  }
  int ticks = 0;
  for (int i = 0; i < 200; ++i) spinners[static_cast<size_t>(i)]->StartRoutine(Ticker(&ticks));
  for (int i = 0; i < 500; ++i) {
    GameObject* go = spinners[static_cast<size_t>(i)]->gameObject();
    // Endless loops keep the load constant; a single one-second run would finish and make later
    // frames cheaper.
    Tween::LocalMove(go, Vector3(100, 100), 1.0).SetLoops(-1, LoopType::yoyo);
  }
  world.Step(2);
  for (auto _ : state) world.Step();
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
