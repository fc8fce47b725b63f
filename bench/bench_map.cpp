// The level map glided from level 1 to level 5,000: four sheets recycled two at a time, every recycle
// refilling two sheets from the pool. Reported: frames and recycles of the trip, the pool's size after
// its first recycles and at the end, and the heap growth per recycled sheet past the warm-up (the log's
// bounded line buffer is filled first, so its churn does not count).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "core/scene_names.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/world.h"
#include "engine/ui/scroll_rect.h"
#include "meta/map_objects.h"
#include "meta/map_scene.h"
#include "meta/map_scene_controller.h"
#include "meta/map_sheet.h"

namespace {

constexpr int kLastLevel = 5000;
constexpr float kGlide = -30000;  // canvas units a second toward higher levels

void BM_MapScrollTo5000(benchmark::State& state) {
  engine::testing::World world;
  tg::RegisterMapScene();
  for (int i = 0; i < 2000; ++i) engine::Log::Info("SheetNum:000 => sheet_0 (warm-up)");
  double frames = 0, recycles = 0, poolWarm = 0, poolEnd = 0, growth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Scenes().LoadScene(tg::kMapScene);
    world.Step(2);
    auto* map = engine::GameObject::Find("MapCanvas")->GetComponent<tg::MapSceneController>();
    auto* pool = engine::GameObject::Find("MapPool")->GetComponent<tg::GameMapPool>();
    engine::GameObject& content = map->mapScroll->content()->gameObject();
    auto top = [&] { return content.GetChild(0)->GetComponent<tg::MapSheet>()->sheetNum; };
    state.ResumeTiming();

    int n = 0;
    size_t warmBytes = 0;
    int warmSheets = 0;
    while (top() * tg::kLevelsPerSheet < kLastLevel && n < 100000) {
      map->mapScroll->SetVelocity({0, kGlide});
      world.Step();
      ++n;
      if (map->swapCounter == 8 && !warmBytes) {
        poolWarm = static_cast<double>(pool->poolObjects.size());
        warmBytes = mallinfo2().uordblks;
        warmSheets = 2 * map->swapCounter;
      }
    }
    frames = n;
    recycles = map->swapCounter;
    poolEnd = static_cast<double>(pool->poolObjects.size());
    const int sheets = 2 * map->swapCounter - warmSheets;
    growth = sheets > 0
                 ? (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(warmBytes)) / sheets
                 : 0;
  }
  state.counters["frames"] = frames;
  state.counters["recycles"] = recycles;
  state.counters["poolWarm"] = poolWarm;
  state.counters["poolEnd"] = poolEnd;
  state.counters["heapBytesPerSheet"] = growth;
}
BENCHMARK(BM_MapScrollTo5000)->Unit(benchmark::kMillisecond);

}  // namespace
