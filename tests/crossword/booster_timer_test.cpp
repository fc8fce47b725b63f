/*
 * Plays through the discount booster's button: it slides in while the booster runs, shows the time
 * left, and slides out when the booster ends. The booster's time is an ordinary timer in the
 * TimerManager, read from the wall clock, while the text, the slide and the hint bubble move with
 * frames. Starting a booster goes through the Boosters functions, and the button reacts to that;
 * the tests then advance the clock and the frames separately to reach each state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/timer_manager.h"
#include "crossword/i_overview_game.h"
#include "crossword/timer_booster.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "meta/boosters.h"
#include "ui/ui_animator.h"

using engine::GameObject;
using engine::Vector3;
using tg::GiftType;
using tg::TimerBooster;
using tg::Boosters::BoosterType;
namespace Boosters = tg::Boosters;

namespace {

// Stands in for the overview as a component, so it can be placed in the scene. It also checks that
// the hint closes by itself after 2 s.
struct FakeOverview final : engine::Component, tg::IOverviewGame {
  std::vector<HintType> shown;
  void ShowHint(HintType hintType, bool autoClose, float showTime) override {
    EXPECT_TRUE(autoClose);
    EXPECT_EQ(showTime, 2);
    shown.push_back(hintType);
  }
};

// The discount button of a game scene: hidden at y 0, shown 200 units up.
struct TimerBoosterTest : ::testing::Test {
  engine::testing::World world;
  tg::TimerManager* timers = GameObject::Create("GameManager")->AddComponent<tg::TimerManager>();
  GameObject* button = nullptr;
  TimerBooster* booster = nullptr;
  engine::Text* text = nullptr;
  tg::UIAnimation::UIMove* mover = nullptr;
  engine::CanvasGroup* bubble = nullptr;
  std::vector<BoosterType> ended;
  // Declared after the vector its handler appends to, so it is destroyed before that vector.
  engine::Subscription endSub =
      Boosters::OnBoosterEnd().Subscribe([this](BoosterType t) { ended.push_back(t); });

  // The scene is entered with the discount booster at `left` seconds, or without it.
  void EnterScene(std::optional<double> left) {
    if (left) {
      Boosters::StartNewBooster(BoosterType::discount, GiftType::progress);  // 300 s
      // Uses up the clock before the scene exists: for 90 s left, 210 of the 300 s pass here.
      world.clock().Advance(300 - *left);
    }
    GameObject* root = GameObject::Create("Board");
    engine::ConstructionScope scope(root);
    button = GameObject::Create("DiscountTimer", root);
    text = GameObject::Create("Time", button)->AddComponent<engine::Text>();
    mover = button->AddComponent<tg::UIAnimation::UIMove>();
    // The mover shifts the button itself, 200 units up in half a second and back down in the same
    // time.
    mover->animatedTransform = button;
    mover->translateVector = Vector3(0, 200, 0);
    mover->forwardSettings.time = mover->backwardSettings.time = 0.5f;
    GameObject* hint = GameObject::Create("Hint", button);
    bubble = hint->AddComponent<engine::CanvasGroup>();
    hint->SetActive(false);
    booster = button->AddComponent<TimerBooster>();
    booster->boosterType = BoosterType::discount;
    booster->timerText = text;
    booster->buttonMover = mover;
    booster->hintCanvasGroup = bubble;
  }
  float ButtonY() const { return button->transform().position().y; }
  // A second of the wall clock and of frames.
  void Second() {
    // Both have to move: the time left is read from the clock, but the button notices it only on a
    // frame tick.
    world.clock().Advance(1);
    world.StepFor(1);
  }
};

TEST_F(TimerBoosterTest, CountsDownFromTheTimeLeftAndSlidesOutWithTheEndEventAtZero) {
  EnterScene(90);
  world.StepFor(0.9);
  EXPECT_EQ(text->text(), "") << "shown one second after the scene starts";
  // Frames alone have passed since the scene was entered, so the full 90 s are still shown.
  world.StepFor(0.2);
  EXPECT_EQ(text->text(), "01:30");
  world.StepFor(0.5);
  EXPECT_FLOAT_EQ(ButtonY(), 200);

  // 90 - 88 leaves 2 s, and the Second that follows takes it to 1, the last state before the end.
  world.clock().Advance(88);
  Second();
  EXPECT_EQ(text->text(), "00:01");
  EXPECT_TRUE(ended.empty());
  EXPECT_TRUE(Boosters::IsBoosterActive(BoosterType::discount));

  Second();
  EXPECT_EQ(ended, std::vector<BoosterType>{BoosterType::discount});
  EXPECT_EQ(timers->GetTimerOrNull("discount_Booster"), nullptr);
  EXPECT_FALSE(timers->tickerRunning()) << "the button left the ticker";
  world.StepFor(0.6);
  EXPECT_FLOAT_EQ(ButtonY(), 0);
  // A further second brings no second end event, since the timer is gone and the button has left
  // the ticker.
  Second();
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(TimerBoosterTest, AStartWhileRunningSlidesInAgainAndCountsTheExtendedTime) {
  EnterScene(std::nullopt);
  Boosters::StartNewBooster(BoosterType::x2, GiftType::rewarded);  // another kind: not this button
  world.StepFor(1);
  EXPECT_FLOAT_EQ(ButtonY(), 0);
  EXPECT_EQ(text->text(), "");

  Boosters::StartNewBooster(BoosterType::discount, GiftType::rewarded);  // 120 s
  EXPECT_EQ(text->text(), "02:00");
  world.StepFor(0.6);
  EXPECT_FLOAT_EQ(ButtonY(), 200);
  // 120 - 30 = 90 s are left, and the new start adds its 120 s to them: 210 s, shown as "03:30".
  world.clock().Advance(30);
  Boosters::StartNewBooster(BoosterType::discount, GiftType::rewarded);  // 90 + 120 s
  EXPECT_FLOAT_EQ(ButtonY(), 0) << "back at the start, to slide in again";
  world.StepFor(1);  // the next tick of the one registration
  EXPECT_EQ(text->text(), "03:30");
  EXPECT_FLOAT_EQ(ButtonY(), 200);

  booster->ResetAndHide();
  EXPECT_FLOAT_EQ(ButtonY(), 0);
  EXPECT_FALSE(Boosters::IsBoosterActive(BoosterType::discount));
  EXPECT_FALSE(timers->tickerRunning()) << "registered once, so gone after one removal";
  // Longer than the 210 s that were left, so a timer that survived the reset would end here and be
  // recorded.
  world.clock().Advance(300);
  world.StepFor(2);
  EXPECT_TRUE(ended.empty()) << "a reset announces no end";
}

TEST_F(TimerBoosterTest, TheBoostersOverviewShowsOnTheFirstBoosterEverOnly) {
  EnterScene(std::nullopt);
  // The first-time flag is spent only when an overview is there to show the hint, so a start
  // without one does not use it up.
  Boosters::StartNewBooster(BoosterType::discount, GiftType::rewarded);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("OverviewHintBooster"), 0) << "no overview in the scene: not spent";

  auto* overview = GameObject::Create("Overview")->AddComponent<FakeOverview>();
  Boosters::StartNewBooster(BoosterType::discount, GiftType::rewarded);
  // The second start with an overview present shows nothing more, because the flag was set by the
  // one before.
  Boosters::StartNewBooster(BoosterType::discount, GiftType::rewarded);
  EXPECT_EQ(overview->shown, std::vector<tg::IOverviewGame::HintType>{tg::IOverviewGame::HintType::boosters});
  EXPECT_EQ(engine::PlayerPrefs::GetInt("OverviewHintBooster"), 1);
}

TEST_F(TimerBoosterTest, ABoosterEndingInsideTheFirstSecondLeavesTheButtonHidden) {
  // The clock stands still after this, so half a second is still left at the first tick. It floors
  // to "00:00" and counts as the end, and the button must not slide in for a booster that is
  // already over.
  EnterScene(0.5);
  world.StepFor(1.1);
  EXPECT_EQ(text->text(), "00:00");
  EXPECT_EQ(ended, std::vector<BoosterType>{BoosterType::discount});
  world.StepFor(1);
  EXPECT_FLOAT_EQ(ButtonY(), 0);
}

TEST_F(TimerBoosterTest, PressingWhileTheBubbleShowsDoesNotRestartIt) {
  EnterScene(std::nullopt);
  // The bubble is activated at once but starts transparent, then fades in over the following
  // frames.
  booster->ShowHint();
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  EXPECT_EQ(bubble->alpha, 0);
  world.StepFor(0.4);
  EXPECT_FLOAT_EQ(bubble->alpha, 1);
  booster->ShowHint();
  world.StepFor(1);
  EXPECT_FLOAT_EQ(bubble->alpha, 1) << "the first bubble goes on";
  // 0.4 + 1 + 2.1 = 3.5 s since the first press, past the bubble's 3.3 s. Had the second press
  // restarted it at 0.4 s, it would last until 3.7 s and still be showing.
  world.StepFor(2.1);  // 3.3 s in all
  EXPECT_FALSE(bubble->gameObject()->activeSelf());
  EXPECT_FALSE(booster->hintProcess);
  // With hintProcess cleared, a new press opens the bubble again.
  booster->ShowHint();
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
}

}  // namespace
