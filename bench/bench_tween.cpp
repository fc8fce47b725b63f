// Tween costs: one frame of many running tweens, and a kill by id among them (the game cancels by id
// on every button press and window change).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

std::vector<GameObject*> Tweened(int count) {
  std::vector<GameObject*> objects;
  GameObject* root = GameObject::Create("Root");
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Obj" + std::to_string(i), root);
    Tween::Move(go, {100, 200}, 1).SetEase(Ease::outBack).SetLoops(-1, LoopType::yoyo);
    objects.push_back(go);
  }
  return objects;
}

void BM_TweenFrame(benchmark::State& state) {
  engine::testing::World world;
  Tweened(static_cast<int>(state.range(0)));
  world.Step(2);
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

void BM_KillById(benchmark::State& state) {
  engine::testing::World world;
  std::vector<GameObject*> objects = Tweened(static_cast<int>(state.range(0)));
  world.Step();
  for (auto _ : state) {
    int id = Tween::Scale(objects.front(), 2, 0.3).id();
    Tweens().Kill(id);
  }
}
BENCHMARK(BM_KillById)->Arg(100)->Arg(1000);

}  // namespace
