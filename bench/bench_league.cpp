// The bots' catch-up after a long absence: a 30-user table, 30 days away at the default three steps per
// hour (2,160 time steps, each ranking the table), the whole catch-up with its loads and saves, and the
// time steps alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/time_service.h"
#include "core/timer_manager.h"
#include "engine/json/record.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "leagues/league_controller.h"
#include "leagues/league_life_sim.h"

namespace {

using namespace tg;

constexpr int kHoursAway = 30 * 24;

struct LeagueBench {
  LeagueBench() {
    engine::GameObject::Create("GameManager")->AddComponent<TimerManager>();
    LeagueEnv::Current().currentLevelId = [] { return 10; };
    leagues = std::make_unique<LeagueController>();
    leagues->Init();
    leagues->CreateCoreTournament();
    League table = leagues->GetCurrentLeague();
    for (size_t i = 0; i < table.users.size(); ++i) {
      table.users[i]->SetEventPoints(static_cast<int>(3000 - 100 * i), kCoreTournament);
      if (!table.users[i]->IsPlayer()) table.users[i]->power = 15 + static_cast<int>(i % 20);
    }
    leagues->SaveLeague(table);
    LeagueSimulatorResults forecast;
    forecast.randomSeed = 1234;
    forecast.averagePlayerPoints = 110;
    forecast.Save(kCoreTournament);
    stored = leagues->GetCurrentLeague().ToJSON();
  }
  // Back to the table and the last check of 30 days ago.
  void Rewind() {
    engine::PlayerPrefs::SetString(std::string(LeagueController::kLeagueKeyPrefix) + "bronzeLeague", stored);
    LeagueLifeSimSave save{TimeService::Now() - kHoursAway * 3600.0, 10};
    engine::PlayerPrefs::SetString(LeagueLifeSimSave::kCoreKey, engine::ToJson(save));
  }
  engine::testing::World world;
  std::unique_ptr<LeagueController> leagues;
  std::string stored;
};

void BM_LeagueCatchUp30Days(benchmark::State& state) {
  LeagueBench bench;
  for (auto _ : state) {
    state.PauseTiming();
    bench.Rewind();
    state.ResumeTiming();
    LeagueLifeSim::SimCoreTournament(0, 0);
  }
  state.counters["steps"] = kHoursAway * 3;
}
BENCHMARK(BM_LeagueCatchUp30Days)->Unit(benchmark::kMillisecond);

void BM_LeagueTimeSteps2160(benchmark::State& state) {
  LeagueBench bench;
  const League table = bench.leagues->GetCurrentLeague();
  LeagueSimulator simulator;
  simulator.averagePlayerPoints = 110;
  simulator.iterationsPerHour = 3;
  simulator.SetLeague(table);
  for (auto _ : state) {
    state.PauseTiming();
    League copy = table.Copy();
    state.ResumeTiming();
    benchmark::DoNotOptimize(simulator.Simulate(copy, kHoursAway, 1234));
  }
}
BENCHMARK(BM_LeagueTimeSteps2160)->Unit(benchmark::kMillisecond);

}  // namespace
