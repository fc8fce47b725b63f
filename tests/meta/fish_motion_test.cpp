/*
 * Steps the aquarium's movement components frame by frame and checks clips, speeds, flags and
 * scales along the way. A turn has two halves: the motor plays a start clip at raised speed, the
 * body is mirrored when that clip ends, and an end clip runs before the old speed returns.
 * Followers and taps act through the same motor, so turning and stopFlag are state they share.
 * FishRig builds the object tree for these tests; the scale and fling tests do without it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "meta/fish_art.h"
#include "meta/fish_motion.h"
#include "ui/flip_element.h"
#include "ui/simple_animations.h"
#include "ui/skeleton_graphic.h"

using engine::GameObject;
using engine::Vector3;
using tg::AquariumUnitType;

namespace {

// A fish as the aquarium builds it: the moving object, its mirror and its skeleton.
struct FishRig {
  tg::FishMotor* motor = nullptr;
  tg::FlipElement* flip = nullptr;
  tg::SkeletonGraphic* spine = nullptr;
  int turned = 0;

  // Needs a live World. The mirror sits between the moving object and the skeleton, so a flip
  // turns the drawing without touching the motor's own transform.
  explicit FishRig(AquariumUnitType type) {
    GameObject* fish = GameObject::Create("Fish");
    flip = GameObject::Create("Flip", fish)->AddComponent<tg::FlipElement>();
    spine = GameObject::Create("Spine", flip->gameObject())->AddComponent<tg::SkeletonGraphic>();
    spine->SetSkeletonData(tg::FishSkeleton(type));
    motor = fish->AddComponent<tg::FishMotor>();
    motor->fish = fish;
    motor->spine = spine;
    motor->flipElement = flip;
    // The callback captures this, so the rig must stay where it was built as long as the motor can
    // finish a turn.
    motor->OnTurned.Add([this] { ++turned; });
  }
  // Gives an empty string when nothing plays on track 0.
  std::string Clip() const {
    const tg::TrackEntry* e = spine->AnimationState().GetCurrent(0);
    return e ? e->animationName : "";
  }
};

TEST(FishMotor, ATurnAtTheLimitRunsOnceAndGivesBackTheSpeedItHadAlthoughTheLimitHoldsForFrames) {
  engine::testing::World world;
  FishRig fish(AquariumUnitType::goldFish);
  fish.motor->speed = 2;
  fish.motor->useXlimit = true;
  fish.motor->xLimit = 1;
  // xLimit counts in multiples of kFishUnit, so at 1.2 of them the fish is past its limit of 1
  // from the first frame.
  fish.motor->transform().SetLocalPosition({1.2f * tg::kFishUnit, 0, 0});
  world.Step();
  ASSERT_EQ(fish.Clip(), "turnStart2");
  EXPECT_FLOAT_EQ(fish.motor->speed, 10);
  world.Step(3);  // still past the limit: every frame asks for the turn again
  EXPECT_FLOAT_EQ(fish.motor->speed, 10);
  EXPECT_FALSE(fish.flip->IsFlipped) << "the body flips only when the first half ends";
  // The 120 frames are a cap: a turn that never ends fails the test instead of hanging it.
  ASSERT_TRUE(world.StepUntil([&] { return fish.Clip() == "turnEnd2"; }, 120));
  EXPECT_TRUE(fish.flip->IsFlipped);
  EXPECT_FALSE(fish.motor->lookAtRight);
  EXPECT_FLOAT_EQ(fish.motor->speed, 0.5f);
  ASSERT_TRUE(world.StepUntil([&] { return fish.turned > 0; }, 120));
  EXPECT_EQ(fish.Clip(), "tailWork");
  // If a repeated request saved the speed of that moment, the raised 10 would come back here
  // instead of 2.
  EXPECT_FLOAT_EQ(fish.motor->speed, 2);
  EXPECT_FALSE(fish.motor->turning());
  // Still past the limit, but swimming back in: no second turn.
  const float back = fish.motor->currentX;
  EXPECT_GT(back, 1);
  world.StepFor(0.5);
  EXPECT_EQ(fish.turned, 1);
  EXPECT_FLOAT_EQ(fish.motor->speed, 2);
  // Speed 2 for half a second covers about 1 unit; 0.9 leaves room for the length of a frame.
  EXPECT_LT(fish.motor->currentX, back - 0.9f);
}

TEST(FishFollower2, AFishFacingRightWithATargetOnItsLeftTurnsOnceThenSwimsThere) {
  engine::testing::World world;
  FishRig fish(AquariumUnitType::blueFish);
  GameObject* container = fish.motor->gameObject();
  auto* wanderer = GameObject::Create("Follower", container)->AddComponent<tg::FishFollower2>();
  // One object is both container and fish here, the one the motor moves.
  wanderer->fishContainer = container;
  wanderer->fish = container;
  wanderer->fishMotor = fish.motor;
  world.Step();
  // The fish still faces right, so a target at x = -3 lies behind it and calls for a turn before
  // the swim.
  wanderer->targetPos = {-3, 0, 0};
  world.Step(5);
  EXPECT_TRUE(wanderer->turnProcess);
  ASSERT_TRUE(world.StepUntil([&] { return fish.turned > 0; }, 240));
  EXPECT_FALSE(fish.motor->lookAtRight);
  // The flag set while the turn ran has to drop when it ends, and the fish must not be turned a
  // second time.
  EXPECT_FALSE(wanderer->turnProcess);
  EXPECT_EQ(fish.turned, 1);
}

TEST(DraggedUnit, AFlingReleasedInTheFrameOfItsLastPointStaysFiniteAndFollowsTheDrag) {
  struct Case {
    float elapsed;
    Vector3 point, last;
    float expectX, expectY;
  };
  // distance = |v| / elapsed * 0.05, one frame standing in for no time at all.
  const Case cases[] = {
      {0.5f, {4, 0, 0}, {2, 0, 0}, 0.2f, 0},
      {0, {4, 0, 0}, {2, 0, 0}, 6, 0},
      {-1, {0, 3, 0}, {0, 1, 0}, 0, 6},
  };
  for (const Case& c : cases) {
    // First case: the drag moved 2 units in 0.5 s, so 2 / 0.5 * 0.05 = 0.2. With an elapsed time
    // of zero or less a frame of 1/60 s is used: 2 * 60 * 0.05 = 6.
    const Vector3 to = tg::DraggedUnit::FlingTarget({0, 0, 7}, c.point, c.last, c.elapsed);
    EXPECT_TRUE(std::isfinite(to.x) && std::isfinite(to.y));
    EXPECT_NEAR(to.x, c.expectX, 1e-4f);
    EXPECT_NEAR(to.y, c.expectY, 1e-4f);
    // The depth comes from the first argument; the drag points all have z = 0.
    EXPECT_EQ(to.z, 7);
  }
}

TEST(TurtleController, TwoTapsWithinTwoSecondsHideTheTurtleOnce) {
  engine::testing::World world;
  FishRig fish(AquariumUnitType::turtle);
  auto* turtle = fish.motor->gameObject()->AddComponent<tg::TurtleController>();
  turtle->spine = fish.spine;
  turtle->fishMotor = fish.motor;
  world.Step();
  turtle->OnTap();
  EXPECT_EQ(fish.Clip(), "click");
  // The motor is held for as long as the reaction to the tap lasts.
  EXPECT_TRUE(fish.motor->stopFlag);
  world.StepFor(1);
  const float into = fish.spine->AnimationState().GetCurrent(0)->trackTime;
  turtle->OnTap();
  EXPECT_FLOAT_EQ(fish.spine->AnimationState().GetCurrent(0)->trackTime, into) << "not restarted";
  // Now 2.1 s after the first tap and only 1.1 s after the second: the end is timed from the
  // first, and the second did not prolong it.
  world.StepFor(1.1);
  EXPECT_FALSE(turtle->hidden);
  EXPECT_FALSE(fish.motor->stopFlag);
  EXPECT_EQ(fish.Clip(), "tailWork");
}

TEST(FishScaler, AnInactiveFishKeepsItsSqueezeTimeAtZero) {
  engine::testing::World world;
  GameObject* parent = GameObject::Create("Parent");
  auto* scaler = GameObject::Create("Fish", parent)->AddComponent<tg::FishScaler>();
  world.Step();
  scaler->Play();
  world.Step(6);
  EXPECT_GT(scaler->animationTime, 0);
  EXPECT_NE(scaler->transform().localScale().x, 1);
  // The parent is switched off, not the fish, so the fish is inactive only through the hierarchy.
  parent->SetActive(false);
  // Called directly, so the check does not depend on whether an inactive object gets frames.
  scaler->Update();
  EXPECT_EQ(scaler->animationTime, 0);
  parent->SetActive(true);
  world.StepFor(1.1);
  EXPECT_FALSE(scaler->turned);
  // The scale must come back to exactly one; a small remainder would add up over repeated
  // squeezes.
  EXPECT_EQ(scaler->transform().localScale(), Vector3::one());
}

TEST(FishScale, TheWobbleRunsForItsTimeThenStillsAtTheSavedScale) {
  engine::testing::World world;
  GameObject* fish = GameObject::Create("Fish");
  auto* wobble = fish->AddComponent<tg::SimpleAnimations>();
  wobble->animationStyle = tg::SimpleAnimations::Style::Squeezing;
  wobble->pauseBefore = 0;
  wobble->amplitude = 1.2f;
  // Starts disabled, so only Scale() can be what switches the wobble on.
  wobble->SetEnabled(false);
  auto* scale = fish->AddComponent<tg::FishScale>();
  scale->simpleAnimations = wobble;
  scale->scaleTime = 0.6f;
  scale->Scale();
  world.StepFor(0.1);
  EXPECT_TRUE(wobble->enabled());
  EXPECT_NE(fish->transform().localScale(), Vector3::one());
  // 0.7 s in total is past the scaleTime of 0.6: the wobble is switched off and the scale it had
  // distorted is put back.
  world.StepFor(0.6);
  EXPECT_FALSE(wobble->enabled());
  EXPECT_EQ(fish->transform().localScale(), Vector3::one());
}

}  // namespace
