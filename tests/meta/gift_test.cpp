/*
 * Plays gifts from payment to booster. PlayGift credits the coins without the wallet's change
 * event and starts the animation; the last step of the coin counter then refreshes the displays
 * and reports completion. A drawn booster is started by its presentation, a delayed executor, so
 * it appears only after some frames. The tests call the counter's Finish themselves and step the
 * World to get there. The first two draws are fixed by a stored count; later ones are random,
 * depending on the settings and the boosters already running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings_controller.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "meta/boosters.h"
#include "meta/gift.h"
#include "ui/coin_adder.h"
#include "ui/delay_executor.h"

using engine::GameObject;
using tg::GiftType;
using tg::Boosters::BoosterType;
namespace Boosters = tg::Boosters;

namespace {

// A gift wired as a scene would wire it: the presentations start their boosters after a short delay.
struct GiftTest : ::testing::Test {
  engine::testing::World world;
  tg::TimerManager* timers = GameObject::Create("GameManager")->AddComponent<tg::TimerManager>();
  tg::Wallet wallet;
  tg::Gift* gift = nullptr;
  tg::CoinAdder* adder = nullptr;
  std::vector<std::string> journal;
  engine::Subscription walletSub = wallet.onItemUpdated().Subscribe(
      [this](const std::string& item) { journal.push_back("wallet " + item); });

  void SetUp() override {
    GameObject* root = GameObject::Create("Gift");
    gift = root->AddComponent<tg::Gift>();
    adder = GameObject::Create("CoinAdder", root)->AddComponent<tg::CoinAdder>();
    adder->wallet = &wallet;
    gift->coinAdder = adder;
    // Executor parents its object to the gift, so gift has to be set before this call.
    gift->giftPlayer = Executor("GiftPlayer", 0);
    gift->giftPlayer->events.Add([this] { journal.push_back("animation"); });
    gift->x2Prize = Executor("X2Prize", 0.5f);
    // The prize executor only calls back into the gift, which starts the booster itself; without
    // this event a drawn booster would never get a timer.
    gift->x2Prize->events.Add([this] { gift->StartX2Booster(); });
    gift->discountPrize = Executor("DiscountPrize", 0.5f);
    gift->discountPrize->events.Add([this] { gift->StartDiscountBooster(); });
    gift->OnComplete = [this] { journal.push_back("complete"); };
  }
  tg::DelayExecutor* Executor(const char* name, float delay) {
    auto* e = GameObject::Create(name, gift->gameObject())->AddComponent<tg::DelayExecutor>();
    e->delay = delay;
    return e;
  }
  // Replaces the whole boosters document, so a field set by an earlier call does not linger.
  void SetDocument(const std::string& json) {
    *tg::SettingsController::Current().settings.Field(tg::SettName::boostersSettings) = json;
  }
  // Plays a gift through to its final coin and lets the presentations run.
  void Play(GiftType type, int coins) {
    gift->SetGiftType(type);
    gift->SetCoins(coins);
    gift->PlayGift();
    adder->Finish();
    // 0.6 s outlasts the 0.5 s delay of the prize executors, so a drawn booster has started when
    // Play returns.
    world.StepFor(0.6);
  }
  // -1 stands for no timer at all, which differs from a timer that has run out.
  double Left(BoosterType type) {
    tg::Timer* t = timers->GetTimerOrNull(Boosters::GetBoosterTimerName(type));
    return t ? t->GetLeftTime() : -1;
  }
  // Goes by timer entries and looks for x2 first, so it tells which booster was started only if at
  // most one was.
  BoosterType Started() {
    if (timers->GetTimerOrNull("x2_Booster")) return BoosterType::x2;
    if (timers->GetTimerOrNull("discount_Booster")) return BoosterType::discount;
    return BoosterType::none;
  }
};

TEST_F(GiftTest, CoinsArriveSilentlyFirstAndTheDisplaysRefreshOnTheFinalStep) {
  gift->SetCoins(25);
  gift->PlayGift();
  EXPECT_EQ(wallet.GetWalletItem(tg::WalletItem::Coins), 25);
  EXPECT_EQ(journal, std::vector<std::string>{"animation"}) << "credited without the change event";
  EXPECT_TRUE(gift->process);

  gift->PlayGift();  // during a play: ignored, nothing queued
  EXPECT_EQ(wallet.GetWalletItem(tg::WalletItem::Coins), 25);

  adder->Finish();
  // The order matters to listeners: the displays are refreshed before OnComplete is called, and
  // process is already down afterwards.
  EXPECT_EQ(journal, (std::vector<std::string>{"animation", "wallet Coins", "complete"}));
  EXPECT_FALSE(gift->process);
  EXPECT_EQ(adder->finalAmount, 25);
  adder->Finish();  // a later final step of the counter belongs to no play
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(GiftTest, FirstTwoDrawsOfAnInstallGiveDiscountThenX2) {
  Play(GiftType::progress, 5);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GiftBoosterFirst"), 1);
  // Still the full 300 s: the frames stepped in Play do not move the clock the timers run on.
  EXPECT_DOUBLE_EQ(Left(BoosterType::discount), 300);
  EXPECT_EQ(Left(BoosterType::x2), -1);

  Play(GiftType::progress, 5);
  // The count moves by one with each draw, and a value of 2 ends the fixed order.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GiftBoosterFirst"), 2);
  EXPECT_DOUBLE_EQ(Left(BoosterType::x2), 120);
  EXPECT_EQ(wallet.GetWalletItem(tg::WalletItem::Coins), 10);
}

TEST_F(GiftTest, BoostersSwitchedOffStillPayAndLeaveTheFirstDrawsAhead) {
  SetDocument(R"({"settings":[{"boostersAreOff":true}]})");
  Play(GiftType::progress, 7);
  EXPECT_EQ(wallet.GetWalletItem(tg::WalletItem::Coins), 7);
  EXPECT_EQ(Started(), BoosterType::none);
  // The count has not moved, so the fixed discount and x2 still come first once boosters are
  // switched on again.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GiftBoosterFirst"), 0);
  EXPECT_TRUE(world.Logged("Бустеры отключены в настройках"));
}

// After the first two draws the pick decides, uniformly over the candidates in their order: x2, discount,
// then the empty entries of a gift that is not a progress gift.
TEST_F(GiftTest, LaterDrawsPickUniformlyFromTheCandidateList) {
  struct Case {
    GiftType gift;
    bool allowNewIfOldActive;
    BoosterType running;
    int emptyPart;
    std::vector<BoosterType> candidates;
  };
  const BoosterType x2 = BoosterType::x2, discount = BoosterType::discount, none = BoosterType::none;
  // A gift that is not a progress gift gets emptyPart empty entries for each booster candidate: 2
  // boosters with part 1 give 2, with part 2 give 4, and 1 booster with part 1 gives 1. A running
  // booster is no candidate while allowNewIfOldActive is false.
  const std::vector<Case> cases = {
      {GiftType::progress, true, none, 1, {x2, discount}},
      {GiftType::rewarded, true, none, 1, {x2, discount, none, none}},
      {GiftType::none, true, none, 2, {x2, discount, none, none, none, none}},
      {GiftType::rewarded, false, x2, 1, {discount, none}},
      {GiftType::rewarded, false, discount, 0, {x2}},
  };
  // Skips the two fixed draws, which would otherwise decide the first two plays whatever the seed.
  engine::PlayerPrefs::SetInt("GiftBoosterFirst", 2);
  for (const Case& c : cases) {
    SetDocument(engine::Format(R"({"settings":[{"allowNewIfOldActive":{0}}]})",
                               c.allowNewIfOldActive ? "true" : "false"));
    *tg::SettingsController::Current().settings.Field(tg::SettName::rewardedGiftSettings) =
        engine::Format(R"({"emptyPartForBoostersRandom":{0}})", c.emptyPart);
    for (int seed = 1; seed <= 12; ++seed) {
      // Ended timers keep their entries, and one left from the previous round could change the
      // candidates, so each round starts without them.
      for (const char* id : {"x2_Booster", "discount_Booster"}) timers->RemoveTimer(id);
      if (c.running != none) Boosters::StartNewBooster(c.running, GiftType::rewarded);
      // The expected pick is drawn with the same seed and range the gift will use. The seed is
      // then set again, so the gift's pick must be the first random number it takes; another draw
      // ahead of it would shift the result.
      engine::Random::InitState(seed);
      const BoosterType expected = c.candidates[engine::Random::Range(0, int(c.candidates.size()))];
      engine::Random::InitState(seed);
      std::vector<BoosterType> started;
      // Subscribed after the running booster was started, so that its own start is not counted.
      auto sub = Boosters::OnBoosterStart().Subscribe(
          [&](const Boosters::Booster& b) { started.push_back(b.boosterType); });
      Play(c.gift, 1);
      EXPECT_EQ(started.empty() ? none : started.front(), expected)
          << "case " << (&c - cases.data()) << " seed " << seed;
      EXPECT_LE(started.size(), 1u);
    }
  }
}

TEST_F(GiftTest, RewardedGiftWithBothBoostersRunningAndNoExtensionStartsNothing) {
  SetDocument(R"({"settings":[{"allowNewIfOldActive":false}]})");
  engine::PlayerPrefs::SetInt("GiftBoosterFirst", 2);
  Boosters::StartNewBooster(BoosterType::x2, GiftType::rewarded);
  Boosters::StartNewBooster(BoosterType::discount, GiftType::rewarded);
  world.clock().Advance(10);
  // Both boosters are left out as running, and with no booster candidates there are no empty
  // entries either: the list is empty, and a play has to end without starting or prolonging one.
  for (int i = 0; i < 5; ++i) Play(GiftType::rewarded, 1);
  // 120 - 10 = 110: only the clock took time off, and none of the five plays added to it.
  EXPECT_DOUBLE_EQ(Left(BoosterType::x2), 110);
  EXPECT_DOUBLE_EQ(Left(BoosterType::discount), 110);
}

TEST_F(GiftTest, WithoutACoinCounterThePlayPaysAndEndsAtOnce) {
  gift->coinAdder = nullptr;
  gift->SetCoins(3);
  gift->PlayGift();
  // With no counter there is no final step to wait for, so PlayGift has to close the play itself;
  // otherwise process would stay up and block the next one.
  EXPECT_FALSE(gift->process);
  EXPECT_EQ(journal.back(), "complete");
}

}  // namespace
