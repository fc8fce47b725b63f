/*
 * Checks that the waiting panel gives up in time and blocks touches while it is on. Turn switches
 * the panel and starts or cancels its time-out; the tests then step the world to just before and
 * just after the limit. The last test casts a ray at the screen centre to see whether the panel or
 * an image below it is hit.
 */
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "ui/waiting_panel.h"

using namespace engine;
using namespace tg;

namespace {

struct WaitingPanelTest : ::testing::Test {
  engine::testing::World world;
  // Declared after the world, so the world already exists when the panel is fetched.
  WaitingPanel& panel = WaitingPanel::instance();
  int timedOut = 0;

  bool on() const { return panel.gameObject()->activeSelf(); }
};

TEST_F(WaitingPanelTest, GivesUpAfterItsTimeOutInRealSecondsEvenWithTimeStopped) {
  world.SetTimeScale(0);
  panel.Turn(true, 5, [&] { ++timedOut; });
  EXPECT_TRUE(on());
  world.StepFor(4.9);
  EXPECT_TRUE(on());
  EXPECT_FALSE(world.Logged("Waiting timeout"));
  world.StepFor(0.2);
  EXPECT_FALSE(on());
  EXPECT_TRUE(world.Logged("Waiting timeout"));
  EXPECT_EQ(timedOut, 1);
  // Longer than the whole time-out, so a second report would show up.
  world.StepFor(6);
  EXPECT_EQ(timedOut, 1);
}

TEST_F(WaitingPanelTest, TurningOnAgainCancelsTheEarlierTimeOut) {
  int first = 0;
  panel.Turn(true, 30, [&] { ++first; });
  world.StepFor(2);
  panel.Turn(true, 5, [&] { ++timedOut; });
  // The second wait began at 2 s and is due at 7 s: at 6.9 s the panel is on, at 7.1 s it is off.
  // The last step ends at 37.1 s, past the 30 s at which the first wait would have reported.
  world.StepFor(4.9);
  EXPECT_TRUE(on());
  world.StepFor(0.2);
  EXPECT_FALSE(on());
  world.StepFor(30);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(timedOut, 1);
}

TEST_F(WaitingPanelTest, TurningOffCancelsTheTimeOut) {
  panel.Turn(true, 1, [&] { ++timedOut; });
  world.Step();
  panel.Turn(false);
  world.StepFor(3);
  EXPECT_EQ(timedOut, 0);
  EXPECT_FALSE(world.Logged("Waiting timeout"));
}

TEST_F(WaitingPanelTest, ZeroGivesUpNextFrameAndNegativeNever) {
  panel.Turn(true, 0, [&] { ++timedOut; });
  // Zero counts as a real limit that runs out at once, while a negative one below means no limit
  // at all.
  world.Step(2);
  EXPECT_EQ(timedOut, 1);
  panel.Turn(true, -1, [&] { ++timedOut; });
  world.StepFor(60);
  EXPECT_TRUE(on());
  EXPECT_EQ(timedOut, 1);
}

TEST_F(WaitingPanelTest, BlocksTouchesUnlessAskedToLetThemThrough) {
  GameObject* under = GameObject::Create("Under");
  auto* canvas = under->AddComponent<Canvas>();
  canvas->sortingOrder = 500;
  under->AddComponent<Image>();  // default size covers the screen centre
  under->transform().SetSizeDelta({4000, 4000});
  Vector2 centre{Screen::size().x / 2, Screen::size().y / 2};
  // No frame is stepped between Turn and the ray, so the canvases are updated by hand first. The
  // result is null when nothing is hit.
  auto topHit = [&]() -> GameObject* {
    Canvas::ForceUpdateCanvases();
    auto hits = EventSystem::Current().RaycastAll(centre);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
  };
  EXPECT_EQ(topHit(), under);
  panel.Turn(true);
  EXPECT_EQ(topHit(), panel.backGround->gameObject());
  // The panel is turned on again without blocking, and the ray passes through to the image below.
  panel.Turn(true, /*blockAll=*/false);
  EXPECT_EQ(topHit(), under);
  panel.Turn(false);
  EXPECT_EQ(topHit(), under);
}

}  // namespace
