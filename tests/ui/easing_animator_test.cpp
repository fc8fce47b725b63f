/*
 * Checks the easing curves as plain functions and then the component that applies them to scene
 * objects over time. The curve tests need no world, since progress is computed from a curve id and
 * a time between 0 and 1. The animator tests start a move, scale or fade, step the world past
 * chosen moments and compare the element's value and the completion count. One animator serves as
 * the shared instance, which the fixture creates first.
 */
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas_group.h"
#include "ui/easing_animator.h"
#include "ui/easing_tools.h"

using namespace engine;
using tg::EasingAnimator;
using tg::EasingFunction;
namespace EasingTools = tg::EasingTools;

namespace {

TEST(EasingToolsTest, EveryCurveStartsAtFromAndEndsAtTo) {
  for (int i = 0; i < tg::kEasingFunctionCount; ++i) {
    auto func = static_cast<EasingFunction>(i);
    // The ends are compared exactly through Ease but only within a tolerance through EaseProgress,
    // so rounding in a curve must not leak into the final value. Going from 3 to -7 also covers a
    // falling range that crosses zero.
    EXPECT_EQ(EasingTools::Ease(func, 3, -7, 0), 3) << "curve " << i;
    EXPECT_EQ(EasingTools::Ease(func, 3, -7, 1), -7) << "curve " << i;
    EXPECT_FLOAT_EQ(EasingTools::EaseProgress(func, 0), 0) << "curve " << i;
    EXPECT_NEAR(EasingTools::EaseProgress(func, 1), 1, 1e-6) << "curve " << i;
  }
}

TEST(EasingToolsTest, TableIdsMapToTheirCurves) {
  struct Case {
    EasingFunction func;
    float t, expected;
  };
  // Expected values follow from the powers: 0.5 squared is 0.25, its ease-out mirror is 1 - 0.25 =
  // 0.75, and 0.5 to the fifth is 0.03125. A reordered enum or table would break these pairs.
  const Case cases[] = {
      {EasingFunction::EaseInQuad, 0.5f, 0.25f},   {EasingFunction::EaseOutQuad, 0.5f, 0.75f},
      {EasingFunction::EaseInCubic, 0.5f, 0.125f}, {EasingFunction::Linear, 0.3f, 0.3f},
      {EasingFunction::EaseInOutSine, 0.5f, 0.5f}, {EasingFunction::EaseInQuint, 0.5f, 0.03125f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EasingTools::EaseProgress(c.func, c.t), c.expected, 1e-5) << static_cast<int>(c.func);
  }
  // Spring overshoots the end before settling on it.
  float peak = 0;
  for (float t = 0; t <= 1; t += 0.01f)
    peak = std::max(peak, EasingTools::EaseProgress(EasingFunction::Spring, t));
  EXPECT_GT(peak, 1.f);
}

TEST(EasingToolsTest, VectorAndQuaternionEaseEachComponent) {
  // A quarter of the way on each axis: 0 + 2.5, 10 + 2.5, and -4 + 8 * 0.25 = -2.
  Vector3 v = EasingTools::EaseVector(EasingFunction::Linear, {0, 10, -4}, {10, 20, 4}, 0.25f);
  EXPECT_FLOAT_EQ(v.x, 2.5f);
  EXPECT_FLOAT_EQ(v.y, 12.5f);
  EXPECT_FLOAT_EQ(v.z, -2);
  // Components are blended one by one, so the halfway result (0.5, 0, 0, 0.5) has a length of
  // about 0.71, not 1. Callers that need a unit rotation must normalise it themselves.
  tg::Quaternion q = EasingTools::EaseQuaternion(EasingFunction::Linear, {0, 0, 0, 1}, {1, 0, 0, 0}, 0.5f);
  EXPECT_FLOAT_EQ(q.x, 0.5f);
  EXPECT_FLOAT_EQ(q.w, 0.5f) << "not normalised";
}

struct EasingAnimatorTest : ::testing::Test {
  engine::testing::World world;
  EasingAnimator* animator = nullptr;
  GameObject* element = nullptr;

  void SetUp() override {
    animator = GameObject::Create("Animator")->AddComponent<EasingAnimator>();
    element = GameObject::Create("Element");
  }
};

TEST_F(EasingAnimatorTest, MoveEasesEachFrameAndLandsExactlyOnce) {
  int completions = 0;
  EasingAnimator::Instance()->MoveElementUI(&element->transform(), {0, 0, 0}, {100, 50, 0}, 0.5f,
                                            EasingFunction::EaseOutQuad, [&] { ++completions; });
  // No frame has been stepped yet, so the start value is in place as soon as the call returns.
  EXPECT_EQ(element->transform().position().x, 0) << "the first frame shows t = 0";
  world.StepFor(0.25);
  // At 0.25 of 0.5 s, t is about 0.5 and out-quad gives 0.75, so x should be near 75. The bounds
  // are wide because the exact frame time doesn't matter here.
  float mid = element->transform().position().x;
  EXPECT_GT(mid, 50) << "out-quad is past half way at half time";
  EXPECT_LT(mid, 100);
  world.StepFor(0.5);
  EXPECT_EQ(element->transform().position().x, 100);
  EXPECT_EQ(element->transform().position().y, 50);
  EXPECT_EQ(completions, 1);
}

// A zero duration must not lead to a division by zero: the start scale holds during the 0.5 s
// delay, then the end scale and the completion arrive together.
TEST_F(EasingAnimatorTest, ZeroTimeJumpsAfterTheDelayInOneFrame) {
  int completions = 0;
  animator->ScaleElementUI(
      &element->transform(), {1, 1, 1}, {2, 2, 2}, 0, EasingFunction::Linear, [&] { ++completions; }, 0.5f);
  world.StepFor(0.45);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(element->transform().localScale().x, 1);
  world.StepFor(0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(element->transform().localScale().x, 2);
}

TEST_F(EasingAnimatorTest, DestroyedElementStopsWithoutCompletion) {
  int completions = 0;
  animator->MoveElementUI(
      &element->transform(), {0, 0, 0}, {10, 0, 0}, 1, EasingFunction::Linear, [&] { ++completions; }, 0,
      /*localPos=*/true);
  world.StepFor(0.3);
  // The element goes while its move is still running. The animator has to notice this on a later
  // frame and drop the move; the callback must not run, as it would report an arrival that never
  // happened.
  DestroyImmediate(element);
  world.StepFor(1);
  EXPECT_EQ(completions, 0);
}

TEST_F(EasingAnimatorTest, FadeReachesTheEndAndSecondAnimatorStaysDisabled) {
  auto* group = element->AddComponent<CanvasGroup>();
  bool done = false;
  animator->AlphaAnimUI(group, 1, 0, 0.2f, EasingFunction::EaseInOutCubic, [&] { done = true; });
  world.StepFor(0.3);
  EXPECT_TRUE(done);
  EXPECT_EQ(group->alpha, 0);

  auto* second = GameObject::Create("Second")->AddComponent<EasingAnimator>();
  EXPECT_FALSE(second->enabled());
  EXPECT_EQ(EasingAnimator::Instance(), animator);
  // Destroying the active animator clears the instance. The disabled second one is not promoted,
  // although it still exists; only a newly created animator takes the place.
  DestroyImmediate(animator->gameObject());
  EXPECT_EQ(EasingAnimator::Instance(), nullptr);
  auto* third = GameObject::Create("Third")->AddComponent<EasingAnimator>();
  EXPECT_EQ(EasingAnimator::Instance(), third) << "the next animator takes over";
}

}  // namespace
