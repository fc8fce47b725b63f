// The league table's card swap: the logic of one frame (tweens, the swap routine, the travelling card's
// place count) while the player's card climbs a 32-row table with both gap rows, 1/60 s of game time a
// frame. A swap that ends is started again outside the timing.
//
// BM_LeaderboardSwapFrame: mean of a frame's update during a swap (target: under 0.3 ms).
#include <benchmark/benchmark.h>

#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "leagues/leaderboard_view.h"
#include "leagues/scroll_leaderboard.h"
#include "leagues/test_leaderboard.h"
#include "ui/ui_build.h"

namespace {

void BM_LeaderboardSwapFrame(benchmark::State& state) {
  engine::testing::World world;
  engine::GameObject* canvas = tg::ui_build::Canvas("Bench", 0);
  tg::ScrollLeaderboardWithGap* board = tg::BuildLeaderboardView(canvas, {0, 0}, {1000, 1400});
  auto* test = canvas->AddComponent<tg::TestLeaderboard>();
  test->scroll = board;
  test->cardsCount = 32;
  test->winnerPos = 5;
  test->loserPos = 28;
  world.Step();
  test->SetupCards(30);
  world.Step(2);
  for (auto _ : state) {
    if (!board->process) {
      state.PauseTiming();
      test->SetupCards(30);
      test->RunAnimation(30, 2);
      world.Step();
      state.ResumeTiming();
    }
    world.Step();
  }
}
BENCHMARK(BM_LeaderboardSwapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
