// One frame of the main menu's aquarium with one fish of each of the nine kinds owned, every bubble
// emitter running: the logic of a frame (motion, skeletons, particles, tweens) and its drawing through
// SDL's software renderer offscreen, timed apart. Each frame gets 1/60 s of game time.
//
// BM_AquariumLogic: mean of a frame's update. BM_AquariumDraw/software: mean of a frame's drawing, with
// p99_ms and max_ms its tail.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/sdl/backend.h"
#include "engine/testing/world.h"
#include "meta/aquarium_scene.h"
#include "meta/aquarium_units.h"
#include "meta/fish_motion.h"
#include "ui/ui_build.h"
#include "ui/ui_particles.h"

namespace {

using Clock = std::chrono::steady_clock;

// The tank with every kind owned and shown, bubbles streaming, a few seconds into its life.
void BuildTank(engine::testing::World& world) {
  std::vector<tg::StoredAquariumUnit> owned;
  for (int i = 0; i < 9; ++i) {
    tg::StoredAquariumUnit unit;
    unit.unitType = static_cast<tg::AquariumUnitType>(i);
    unit.complete = true;
    owned.push_back(unit);
  }
  tg::AquariumUnits::SaveStoreUnits(owned);
  engine::GameObject* canvas = tg::ui_build::Canvas("MainMenu", 0);
  tg::AquariumSceneController* tank = tg::BuildAquarium(canvas);
  world.Step();
  for (const auto& fish : tank->fishes) {
    auto* bubbles = fish.containerFront.get()->GetComponent<tg::FishBubbles>();
    for (tg::UIParticles* p : {bubbles->particlesLeft.get(), bubbles->particlesRight.get()}) p->Play();
  }
  world.Step(120);
}

void BM_AquariumLogic(benchmark::State& state) {
  engine::testing::World world;
  BuildTank(world);
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_AquariumLogic)->Unit(benchmark::kMicrosecond);

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
  return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

void BM_AquariumDraw(benchmark::State& state) {
  engine::testing::World world;
  engine::sdl::BackendOptions options;
  options.headless = true;
  auto backend = std::make_unique<engine::sdl::Backend>(world.engine(), options);
  BuildTank(world);
  backend->Present();
  std::vector<double> frames;
  for (auto _ : state) {
    world.Step();
    const Clock::time_point start = Clock::now();
    backend->Present();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    frames.push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
  state.counters["p99_ms"] = Percentile(frames, 0.99);
  state.counters["max_ms"] = *std::max_element(frames.begin(), frames.end());
  backend.reset();
}
BENCHMARK(BM_AquariumDraw)
    ->Name("BM_AquariumDraw/software")
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
