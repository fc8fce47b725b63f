/*
 * Checks small effect components, each attached to a bare object and driven by stepped frames. The
 * looping ones (wobble, pointer, rotator) are sampled over many frames and judged by their
 * extremes or final angle, and the one-shot ones (delay, fade) by when their event is raised.
 * Degenerate settings such as a zero duration or a zero direction must leave the transform finite.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas_group.h"
#include "ui/delay_executor.h"
#include "ui/fade_black.h"
#include "ui/flip_element.h"
#include "ui/pointer_animation.h"
#include "ui/rotator.h"
#include "ui/simple_animations.h"

using namespace engine;
using namespace tg;

namespace {

struct ScreenEffectsTest : ::testing::Test {
  engine::testing::World world;
};

// The object starts at 90 degrees, so an amplitude of 10 has to swing it between 80 and 100; a
// wobble around zero would miss both bounds.
TEST_F(ScreenEffectsTest, RotatingWobbleSwingsAroundTheSavedAngleAndZeroDurationStaysStill) {
  GameObject* fish = GameObject::Create("Fish");
  fish->transform().SetLocalRotationZ(90);
  auto* wobble = fish->AddComponent<SimpleAnimations>();
  wobble->animationStyle = SimpleAnimations::Style::Rotating;
  wobble->amplitude = 10;
  float low = 90, high = 90;
  // Enough frames to pass both ends of the swing. Frames rarely land exactly on a peak, hence the
  // half-degree tolerance.
  for (int i = 0; i < 240; ++i) {
    world.Step();
    low = std::min(low, fish->transform().localRotationZ());
    high = std::max(high, fish->transform().localRotationZ());
  }
  EXPECT_NEAR(low, 80, 0.5);
  EXPECT_NEAR(high, 100, 0.5);

  GameObject* box = GameObject::Create("Box");
  auto* still = box->AddComponent<SimpleAnimations>();
  still->animationStyle = SimpleAnimations::Style::Squeezing;
  still->amplitude = 2;  // squeezes through zero at the wave's trough
  // A wave whose phase is divided by the duration would turn into NaN here, and NaN in a scale
  // spreads to everything computed from it.
  still->duration = 0;
  world.StepFor(4);
  EXPECT_TRUE(std::isfinite(box->transform().localScale().y));
  EXPECT_FLOAT_EQ(box->transform().localScale().x, 1);
}

// Turning the executor off cancels the pending call for good: turning it on again does not revive
// it, so a full second passes without the 0.5 s call.
TEST_F(ScreenEffectsTest, DelayExecutorTurnedOffLosesItsPendingCall) {
  auto* executor = GameObject::Create("Delay")->AddComponent<DelayExecutor>();
  int raised = 0;
  executor->events.Add([&] { ++raised; });
  executor->Execute(0.5f);
  executor->Turn(false);
  executor->Turn(true);
  world.StepFor(1);
  EXPECT_EQ(raised, 0);
  executor->Turn(false);
  // Without an argument the events are raised inside the call, so the count is checked with no
  // step in between.
  executor->Execute();
  EXPECT_EQ(raised, 1) << "Execute() ignores turnedOff";
  executor->Turn(true);
  executor->ExecuteWithDefaultDelay();
  world.Step(2);
  EXPECT_EQ(raised, 2);
}

TEST_F(ScreenEffectsTest, FadeFromBlackHidesThePanelThenReportsAndFlipDropsTheScale) {
  GameObject* panel = GameObject::Create("Black");
  auto* group = panel->AddComponent<CanvasGroup>();
  // The fader sits on its own object because the panel it drives is deactivated at the end of the
  // fade.
  auto* fade = GameObject::Create("Fader")->AddComponent<FadeBlack>();
  fade->blackPanelCanvasGroup = group;
  bool hiddenWhenReported = false;
  // Samples the panel inside the callback. Checking after the wait could not tell whether the
  // panel was hidden before or after the report.
  fade->onComplete.Add([&] { hiddenWhenReported = !panel->activeSelf(); });
  fade->SetFadeFromBlack(0.5f);
  // Full black is set by the call itself, so no frame shows the scene before the fade begins.
  EXPECT_EQ(group->alpha, 1);
  world.StepFor(0.7);
  EXPECT_TRUE(hiddenWhenReported);
  EXPECT_EQ(group->alpha, 0);

  GameObject* fish = GameObject::Create("Fish");
  fish->transform().SetLocalScale({2, 2, 1});
  auto* flip = fish->AddComponent<FlipElement>();
  flip->Flip();
  // Only the sign of x carries over: the scale of 2 becomes -1 and 1, not -2 and 2, and the second
  // flip gives 1, not the original 2.
  EXPECT_EQ(fish->transform().localScale(), Vector3(-1, 1, 1));
  flip->Flip();
  EXPECT_EQ(fish->transform().localScale(), Vector3(1, 1, 1));
}

// The offset vector gives a direction only. With (0, 3, 0) and an amplitude of 10 the peak is 10
// above the start, where an unnormalised vector would give 30.
TEST_F(ScreenEffectsTest, PointerBobsAlongItsDirectionAndRotatorSpins) {
  GameObject* hand = GameObject::Create("Hand");
  hand->transform().SetLocalPosition({5, 5, 0});
  auto* pointer = hand->AddComponent<PointerAnimation>();
  pointer->offsetVector = {0, 3, 0};
  pointer->amp = 10;
  float top = 0;
  for (int i = 0; i < 60; ++i) {
    world.Step();
    EXPECT_FLOAT_EQ(hand->transform().localPosition().x, 5);
    top = std::max(top, hand->transform().localPosition().y - 5);
  }
  EXPECT_NEAR(top, 10, 0.2) << "the direction is normalised";
  // A zero vector has no length to divide by. The hand must stay where the last bob left it, not
  // jump back to its start.
  pointer->offsetVector = Vector3::zero();
  Vector3 before = hand->transform().localPosition();
  world.Step(3);
  EXPECT_EQ(hand->transform().localPosition(), before) << "no direction: no motion, no NaN";

  auto* spin = GameObject::Create("Wheel")->AddComponent<Rotator>();
  // Speed is in degrees per second, so one second gives 90; the tolerance covers a frame more or
  // less.
  spin->speed = 90;
  world.StepFor(1);
  EXPECT_NEAR(spin->transform().localRotationZ(), 90, 2);
}

}  // namespace
