/*
 * Plays move, scale and group animations on one button in a simulated world and checks where the
 * button ends up. Time passes only through the world's steps, so a check between two steps sees an
 * animation halfway. The atTheStart flag has flipped by the time a play is over, which sends the
 * next Play the other way. A group plays its animators together and reports after the slowest.
 */
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/testing/world.h"
#include "ui/ui_animation_group.h"
#include "ui/ui_animator.h"

using namespace engine;
using namespace tg::UIAnimation;

namespace {

struct UIAnimatorTest : ::testing::Test {
  engine::testing::World world;
  GameObject* button = nullptr;

  void SetUp() override {
    button = GameObject::Create("TimerBooster");
    button->transform().SetPosition({10, 0, 0});
  }
  // The host stays inactive until the target, offset and times are set, so activation finds them
  // in place. The start position is already recorded when this returns.
  UIMove* AddMove(Vector3 offset, float time) {
    GameObject* host = GameObject::Create("Move");
    host->SetActive(false);
    auto* move = host->AddComponent<UIMove>();
    move->animatedTransform = button;
    move->translateVector = offset;
    move->forwardSettings.time = move->backwardSettings.time = time;
    host->SetActive(true);
    return move;
  }
};

TEST_F(UIAnimatorTest, MoveSlidesOutAndBackOnUnscaledTimeAndASecondPlayRestarts) {
  UIMove* move = AddMove({0, -100, 0}, 0.5f);
  EXPECT_TRUE(move->atTheStart);
  EXPECT_EQ(move->initPos.x, 10);
  world.SetTimeScale(0);
  int done = 0;
  move->onComplete.Add([&] { ++done; });
  move->Play();
  world.StepFor(0.25);
  move->Play();  // cancels the first; still heading for the finish
  // 0.6 s covers a full 0.5 s play counted from the second Play. One completion, not two, shows
  // that the cancelled play reports nothing.
  world.StepFor(0.6);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(move->atTheStart);
  EXPECT_FLOAT_EQ(button->transform().position().y, -100);
  move->Play();
  world.StepFor(0.6);
  EXPECT_TRUE(move->atTheStart);
  EXPECT_FLOAT_EQ(button->transform().position().y, 0);
  move->SetToFinish();
  EXPECT_FLOAT_EQ(move->GetTranslateVector().y, -100);
}

TEST_F(UIAnimatorTest, ScaleJumpsToItsStateFirstAndGroupReportsAfterAll) {
  auto* scale = GameObject::Create("Scale")->AddComponent<UIScale>();
  scale->animatedTransform = button;
  scale->from = {1, 1, 1};
  scale->to = {2, 2, 1};
  scale->atTheStart = true;
  scale->forwardSettings.time = 0.2f;
  // 0.3 matches neither end of the scale, so the jump to 1 shows.
  button->transform().SetLocalScale({0.3f, 0.3f, 1});
  UIMove* move = AddMove({50, 0, 0}, 1);
  move->doNotOverrideSettings = true;

  auto* group = GameObject::Create("Group")->AddComponent<UIAnimationGroup>();
  group->animators = {scale, move};
  group->useMainSettings = true;
  group->forwardSettings.time = 0.4f;
  group->atTheStart = true;
  int done = 0;
  group->Play([&] { ++done; });
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1) << "reset to `from` before growing";
  world.StepFor(0.3);
  EXPECT_LT(button->transform().localScale().x, 2) << "the group's 0.4 s replace the own 0.2 s";
  world.StepFor(0.2);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 2);
  EXPECT_FALSE(scale->atTheStart);
  EXPECT_EQ(done, 0) << "the move keeps its own 1 s";
  EXPECT_TRUE(group->atTheStart);
  // 0.3 + 0.2 + 0.6 = 1.1 s in all, just past the move's own 1 s.
  world.StepFor(0.6);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(group->atTheStart);

  auto* empty = GameObject::Create("Empty")->AddComponent<UIAnimationGroup>();
  empty->Play([&] { ++done; });
  world.StepFor(1);
  // Still 1 from the first group: an empty group ends at its finish state without running the
  // callback.
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(empty->atTheStart);
}

}  // namespace
