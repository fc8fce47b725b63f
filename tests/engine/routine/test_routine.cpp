/*
 * Drives coroutine routines frame by frame in a test world and checks when each segment runs.
 * StartRoutine runs a routine up to its first wait, and stepping the world resumes it once that
 * wait is over. Routines started on a component end with its being disabled or destroyed, while
 * global ones do not depend on an object.
 */
#include <gtest/gtest.h>

#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"

using namespace engine;

namespace {

// Each log line marks one segment between two waits, so the last line tells how far a routine has
// come.
struct Host : Component {
  std::vector<std::string> log;
  Routine Steps() {
    log.push_back("first");
    co_await NextFrame();
    log.push_back("second");
    co_await Seconds(1);
    log.push_back("after 1s");
  }
  Routine Child() {
    log.push_back("child start");
    co_await NextFrame();
    log.push_back("child end");
  }
  Routine Parent() {
    log.push_back("parent start");
    co_await Child();
    log.push_back("parent end");
  }
};

struct RoutineTest : ::testing::Test {
  engine::testing::World world;  // 60 fps
  // Declared after `world` because members are initialised in order and the object needs a living
  // world to be created in.
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

TEST_F(RoutineTest, FirstSegmentRunsInsideStartRoutine) {
  host->StartRoutine(host->Steps());
  EXPECT_EQ(host->log, std::vector<std::string>{"first"});
  world.Step();
  EXPECT_EQ(host->log.back(), "second");
  // 0.95 s falls short of the one second wait; the 0.1 s that follows brings it to 1.05 s.
  world.StepFor(0.95);
  EXPECT_EQ(host->log.back(), "second");
  world.StepFor(0.1);
  EXPECT_EQ(host->log.back(), "after 1s");
}

TEST_F(RoutineTest, ScaledWaitsStopWithTimeScaleZeroRealOnesDoNot) {
  int scaled = 0, real = 0;
  // Captures nothing: coroutine parameters are copied into its frame, whereas captures stay in the
  // lambda object.
  auto counter = [](int* n, bool useReal) -> Routine {
    co_await (useReal ? RealSeconds(0.5) : Seconds(0.5));
    ++*n;
  };
  host->StartRoutine(counter(&scaled, false));
  host->StartRoutine(counter(&real, true));
  world.SetTimeScale(0);
  // A full second passes with scale 0: enough for the real wait of 0.5 s, while the scaled one has
  // not moved.
  world.StepFor(1);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  world.SetTimeScale(1);
  world.StepFor(0.6);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, UntilAndNestedRoutines) {
  bool flag = false;
  int resumed = 0;
  // A coroutine reaches captures through its lambda, so the lambda is a named local that outlives
  // the routine.
  auto waiter = [&]() -> Routine {
    co_await Until([&] { return flag; });
    ++resumed;
  };
  host->StartRoutine(waiter());
  world.Step(3);
  EXPECT_EQ(resumed, 0);
  flag = true;
  world.Step();
  EXPECT_EQ(resumed, 1);

  host->StartRoutine(host->Parent());
  // Both lines are there before any step: the child's first segment runs as soon as the parent
  // awaits it.
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent start", "child start"}));
  world.Step(3);
  EXPECT_EQ(host->log.back(), "parent end");
}

TEST_F(RoutineTest, DisableOrDestroyStopsOwnedRoutinesAndHandleStops) {
  RoutineHandle h = host->StartRoutine(host->Steps());
  host->SetEnabled(false);
  world.Step(5);
  EXPECT_EQ(host->log, std::vector<std::string>{"first"});
  EXPECT_FALSE(world.engine().routines().IsRunning(h));

  // Refused while disabled: nothing would ever resume it.
  EXPECT_FALSE(host->StartRoutine(host->Steps()));
  host->SetEnabled(true);
  h = host->StartRoutine(host->Steps());
  host->StopRoutine(h);
  world.Step(5);
  EXPECT_EQ(host->log.back(), "first");

  int count = 0;
  auto forever = [&]() -> Routine {
    for (;;) {
      ++count;
      co_await NextFrame();
    }
  };
  host->StartRoutine(forever());
  Destroy(host->gameObject());
  world.Step(5);
  // One count comes from StartRoutine, and at most one more from the frame in which the deferred
  // destroy takes effect.
  EXPECT_LE(count, 2);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndThrowingRoutineIsLogged) {
  int after = 0;
  auto selfStop = [&]() -> Routine {
    // The routine stops itself while running: the code goes on to the next wait and is never
    // resumed from it.
    host->StopAllRoutines();
    co_await NextFrame();
    ++after;
  };
  host->StartRoutine(selfStop());
  world.Step(3);
  EXPECT_EQ(after, 0);

  auto thrower = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("routine broke");
  };
  host->StartRoutine(thrower());
  world.Step(2);
  EXPECT_TRUE(world.Logged("routine broke"));
  EXPECT_EQ(world.engine().routines().count(), 0u);
}

// Awaiting a shared pointer to an operation needs nothing but isDone(), which is polled as the
// world steps.
struct FakeOp {
  bool done = false;
  bool isDone() const { return done; }
};

TEST_F(RoutineTest, AwaitsAnAsyncOperation) {
  auto op = std::make_shared<FakeOp>();
  bool resumed = false;
  auto r = [&]() -> Routine {
    co_await op;
    resumed = true;
  };
  host->StartRoutine(r());
  world.Step(2);
  EXPECT_FALSE(resumed);
  op->done = true;
  world.Step();
  EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, GlobalRoutineOutlivesObjects) {
  int n = 0;
  auto r = [&]() -> Routine {
    co_await NextFrame();
    ++n;
  };
  StartGlobalRoutine(r());
  DestroyImmediate(host->gameObject());
  world.Step();
  EXPECT_EQ(n, 1);
}

}  // namespace
