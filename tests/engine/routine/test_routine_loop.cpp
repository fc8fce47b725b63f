/*
 * Checks that a routine which awaits in a loop releases what its awaiters hold, by counting the
 * owners of a shared token at the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"

using namespace engine;

namespace {

struct LoopHost : Component {};

// Awaiters that own resources, inside a loop (named first, see routine.h): each is destroyed once.
TEST(RoutineLoopTest, AwaitedTemporariesInALoopAreDestroyedOnce) {
  engine::testing::World world;
  auto* host = GameObject::Create("Host")->AddComponent<LoopHost>();
  auto token = std::make_shared<int>(0);
  int rounds = 0;
  auto loop = [](std::shared_ptr<int> t, int* n) -> Routine {
    for (int i = 0; i < 5; ++i) {
      auto local = std::make_shared<int>(i);
      // The token's value rises with `i`, so the condition already holds each time.
      WaitAwaiter wait = Until([t, local] { return *t >= *local; });
      co_await wait;
      co_await Seconds(0.01);
      ++*n;
      ++*t;
    }
  };
  host->StartRoutine(loop(token, &rounds));
  world.Step(30);
  EXPECT_EQ(rounds, 5);
  // Only the local is left as owner: a leaked copy would leave the count higher.
  EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
