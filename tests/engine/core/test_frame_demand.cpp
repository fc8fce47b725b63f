// When the next frame is due (Engine::NextFrameDue): at once while something moves or waits for a frame,
// at a timer's time while only timers wait, and after the idle interval on a still screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/jobs/main_thread_jobs.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

struct Host : Component {};

// The awaiter is taken by value so that it lives in the coroutine's frame; a reference to the
// caller's temporary would dangle once the routine is suspended.
Routine Waits(WaitAwaiter wait) {
  co_await wait;
}
// The outer routine is suspended on the inner one, so its due time has to be found through the
// child.
Routine WaitsForChild(WaitAwaiter wait) {
  co_await Waits(std::move(wait));
}

constexpr double kAtOnce = 0;
constexpr double kIdle = Engine::kIdleFrameInterval;

TEST(FrameDemand, EachSourceAsksForTheFrameItNeeds) {
  struct Case {
    std::string what;
    std::function<void(engine::testing::World&, Host&)> setUp;
    double dueIn;  // seconds after the last frame
  };
  // A wait longer than the idle interval is capped by it, as with the call 5 s away, so dueIn is
  // the earlier of the two.
  const Case cases[] = {
      {"nothing", [](auto&, Host&) {}, kIdle},
      {"a frame asked for", [](auto& w, Host&) { w.engine().RequestFrame(); }, kAtOnce},
      {"queued input", [](auto& w, Host&) { w.KeyDown(KeyCode::A); }, kAtOnce},
      {"a running tween",
       [](auto&, Host& h) {
         Tween::LocalMove(h.gameObject(), {10, 0, 0}, 1);
       },
       kAtOnce},
      {"a paused tween",
       [](auto&, Host& h) {
         Tween::LocalMove(h.gameObject(), {10, 0, 0}, 1).Pause();
       },
       kIdle},
      {"a delayed call", [](auto&, Host&) { Tween::DelayedCall(0.1, [] {}); }, 0.1},
      {"a far delayed call", [](auto&, Host&) { Tween::DelayedCall(5, [] {}); }, kIdle},
      {"a scaled delayed call, time stopped",
       [](auto& w, Host&) {
         // At scale 0 scaled time stands still and the call cannot come due, so it asks for no
         // frame.
         w.SetTimeScale(0);
         Tween::DelayedCall(0.1, [] {});
       },
       kIdle},
      {"an unscaled delayed call, time stopped",
       [](auto& w, Host&) {
         w.SetTimeScale(0);
         Tween::DelayedCall(
             0.1, [] {}, /*unscaled=*/true);
       },
       0.1},
      {"a scaled wait at half speed",
       [](auto& w, Host& h) {
         // At half speed 0.05 s of scaled time take 0.05 / 0.5 = 0.1 s of real time.
         w.SetTimeScale(0.5);
         h.StartRoutine(Waits(Seconds(0.05)));
       },
       0.1},
      {"a real-time wait", [](auto&, Host& h) { h.StartRoutine(Waits(RealSeconds(0.2))); }, 0.2},
      {"a routine polling", [](auto&, Host& h) { h.StartRoutine(Waits(Until([] { return false; }))); },
       kAtOnce},
      {"a routine waiting for a child's wait",
       [](auto&, Host& h) { h.StartRoutine(WaitsForChild(RealSeconds(0.2))); }, 0.2},
      {"a main-thread job", [](auto&, Host&) { MainThreadJobs::Current().AddJob([] {}); }, kAtOnce},
      {"a component before its Start", [](auto&, Host& h) { h.gameObject()->AddComponent<Host>(); }, kAtOnce},
      {"a delayed destroy", [](auto&, Host&) { Destroy(GameObject::Create("Doomed"), 0.15); }, 0.15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own World, so that timers and routines of the previous one cannot pull
    // the due time forward.
    engine::testing::World world;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    world.Step(2);  // the host started, the input phase's edges cleared
    c.setUp(world, *host);
    EXPECT_NEAR(world.engine().NextFrameDue() - world.engine().time().unscaledTime, c.dueIn, 1e-6);
  }
}

TEST(FrameDemand, AFrameClearsWhatItServed) {
  engine::testing::World world;
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  world.Step(2);
  world.engine().RequestFrame();
  // A tap is a press and a release handled in separate frames, so one Step leaves the release
  // waiting and the next frame is due at once; two more steps then bring the idle interval back.
  world.TapKey(KeyCode::A);
  host->StartRoutine(Waits(NextFrame()));
  world.Step();
  EXPECT_DOUBLE_EQ(world.engine().NextFrameDue(), world.engine().time().unscaledTime);  // the key's up
  world.Step(2);
  EXPECT_DOUBLE_EQ(world.engine().NextFrameDue(), world.engine().time().unscaledTime + kIdle);
}

}  // namespace
