/*
 * Sends coins through a flying effect and checks when they start, where they end and how the
 * effect reports its end. The player takes the children of its root as the objects to move and
 * runs the animators in its list, each with its own delay. The fixture therefore adds coins and
 * animators first, configures them and only then calls Play. Arrival is read from the coins'
 * positions, while start and completion come from callbacks on the animator and the player.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/testing/world.h"
#include "ui/fly_element_scale.h"
#include "ui/fly_to_transform.h"
#include "ui/fly_to_transform_parabolic.h"
#include "ui/fly_to_vector.h"
#include "ui/flying_player.h"

using namespace engine;
using namespace tg;

namespace {

struct FlyTest : ::testing::Test {
  engine::testing::World world;
  GameObject* effect = nullptr;
  GameObject* root = nullptr;
  GameObject* counter = nullptr;
  FlyingPlayer* player = nullptr;
  std::vector<GameObject*> coins;

  void SetUp() override {
    effect = GameObject::Create("CoinsFly");
    player = effect->AddComponent<FlyingPlayer>();
    root = GameObject::Create("Objects", effect);
    player->objectsRoot = root;
    counter = GameObject::Create("Counter");
    counter->transform().SetPosition({300, 500, 0});
  }

  void AddCoins(int n) {
    for (int i = 0; i < n; ++i) {
      GameObject* coin = GameObject::Create("Coin" + std::to_string(i), root);
      // Coins begin inactive, so a coin that turns active shows that its own flight has begun.
      coin->SetActive(false);
      coins.push_back(coin);
    }
  }

  // Creates an animator object under the effect and appends it to the player's list; the order of
  // these calls is the order of the entries. The returned component can still be configured until
  // Play.
  template <class T>
  T* AddAnimator(float delay = 0) {
    GameObject* g = GameObject::Create("Animator" + std::to_string(player->flyingAnimators.size()), effect);
    T* fly = g->AddComponent<T>();
    FlyingPlayer::FlyingAnimator entry;
    entry.delayBeforeStart = delay;
    entry.animatorObject = g;
    player->flyingAnimators.push_back(entry);
    return fly;
  }
};

TEST_F(FlyTest, CoinsReachTheTargetOneAfterAnotherAndCompletionComesOnce) {
  AddCoins(3);
  auto* fly = AddAnimator<FlyToTransform>();
  fly->target = counter;
  fly->time = 0.5f;
  int completions = 0, arrivals = 0, finished = 0;
  std::vector<RectTransform*> started;
  fly->onElementComplete.Add([&] { ++arrivals; });
  fly->OnElementStart().Add([&](RectTransform* t) { started.push_back(t); });
  player->onFinish.Add([&] { ++finished; });
  // The inner check fixes the order of the two reports: finished must already be 1 here, so
  // listeners on onFinish run first.
  player->OnComplete = [&] {
    ++completions;
    EXPECT_EQ(finished, 1) << "onFinish runs before OnComplete";
  };
  player->Play();
  world.StepFor(0.1);
  ASSERT_EQ(started.size(), 1u) << "staggered by pauseStep";
  EXPECT_TRUE(coins[0]->activeSelf());
  EXPECT_FALSE(coins[2]->activeSelf()) << "shown only when its flight starts";
  world.StepFor(1.5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(arrivals, 3);
  for (GameObject* coin : coins) {
    EXPECT_FLOAT_EQ(coin->transform().position().x, 300);
    EXPECT_FLOAT_EQ(coin->transform().position().y, 500);
  }
}

TEST_F(FlyTest, EmptyListAndCoinsLostInFlightStillComplete) {
  auto* fly = AddAnimator<FlyToTransform>();
  fly->target = counter;
  int completions = 0;
  player->OnComplete = [&] { ++completions; };
  player->Play();
  // With an empty root no arrival will ever trigger the end, so the player has to complete by
  // itself within two frames.
  world.Step(2);
  EXPECT_EQ(completions, 1) << "no coins: nothing to wait for";

  AddCoins(2);
  // Without a stagger both coins are in the air at 0.3 s. Losing the last one must not hold up the
  // end, even though it can no longer arrive.
  fly->pauseStep = 0;
  player->Play();
  world.StepFor(0.3);
  DestroyImmediate(coins[1]);
  world.StepFor(1.5);
  EXPECT_EQ(completions, 2) << "the last coin died, the effect still ends";
}

TEST_F(FlyTest, ReversedListReachesTheNextAnimatorAndParabolaBulges) {
  AddCoins(2);
  auto* first = AddAnimator<FlyToVector>();
  first->targetPos = {0, 100, 0};
  first->reverseObjectsList = true;
  first->time = 0.2f;
  auto* arc = AddAnimator<FlyToTransformParabolic>(0.1f);
  arc->SetTargetTransform(&counter->transform());
  arc->height = 100;
  arc->time = 1;
  arc->pauseStep = 0;
  arc->tweenType = Ease::linear;
  std::vector<RectTransform*> order;
  first->OnElementStart().Add([&](RectTransform* t) { order.push_back(t); });
  bool arcStarted = false;
  arc->OnElementStart().Add([&](RectTransform*) { arcStarted = true; });
  player->Play();
  // Waiting for the arc's own start event keeps the timing below independent of how long the first
  // animator takes. The assertion stops the test if the second one never begins.
  ASSERT_TRUE(world.StepUntil([&] { return arcStarted; }));
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], &coins[1]->transform());
  // Midway the arc sits 100 units along the normalised (1, 1) from the straight line (0,100)->(300,500).
  world.StepFor(0.5);
  Vector3 p = coins[0]->transform().position();
  const float off = 100 / std::sqrt(2.f);
  EXPECT_NEAR(p.x, 150 + off, 6);
  EXPECT_NEAR(p.y, 300 + off, 8);
  world.StepFor(1);
  EXPECT_FLOAT_EQ(coins[0]->transform().position().x, 300);
}

TEST_F(FlyTest, ScatterKeepsDepthAndElementScaleFollowsTheFlight) {
  AddCoins(4);
  auto* fly = AddAnimator<FlyToVector>();
  fly->targetPos = {10, 20, 5};
  fly->useRandom = true;
  // The zone is a half-width on each side of the target: x may land from -20 to 40 and y from 0 to
  // 40. Its zero depth must leave z at exactly 5.
  fly->randomZone = {30, 20, 0};
  fly->time = 0.3f;
  fly->pauseStep = 0;
  auto* scale = fly->gameObject()->AddComponent<FlyElementScale>();
  scale->syncrhonizeTime = true;
  scale->useStartScale = true;
  scale->startScale = Vector3::zero();
  scale->finishScale = {2, 2, 1};
  // SetFly takes over the fly's duration when synchronising is on, so the fly's time and the flag
  // are set before this call.
  scale->SetFly(fly);
  EXPECT_FLOAT_EQ(scale->time, 0.3f);
  player->Play();
  world.StepFor(0.6);
  for (GameObject* coin : coins) {
    Vector3 p = coin->transform().position();
    EXPECT_LE(std::abs(p.x - 10), 30);
    EXPECT_LE(std::abs(p.y - 20), 20);
    EXPECT_FLOAT_EQ(p.z, 5);
    EXPECT_FLOAT_EQ(coin->transform().localScale().x, 2);
  }
  // Coins flying to one plain target would share the same x; a difference shows that each gets its
  // own random offset.
  EXPECT_NE(coins[0]->transform().position().x, coins[1]->transform().position().x);
}

}  // namespace
