// The rewarded gift's tries: the first offer a delay into the level while a video is ready, a try every
// few seconds while none is, the box taken or run out and back after the interval, and the prize only
// for a video watched to the end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/ad_rules.h"
#include "core/game_state_tools.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "crossword/rewarded_gift_button.h"
#include "engine/scene/game_object.h"
#include "meta/gift.h"
#include "tests/core/hub_objects.h"
#include "ui/ui_animator.h"
#include "ui/ui_parts.h"

namespace tg {
namespace {

// Only the ready flag steers these tests. The calls that show advertisements do nothing, because
// the gift asks for its video through the rules below.
struct ReadyAds final : IAdController {
  bool ready = false;
  AdEventListener listener;
  void Init() override {}
  void ShowRewarded(const std::string&, AdStateCallback) override {}
  void ShowInterstitial(const std::string&, AdStateCallback) override {}
  const AdEventListener& OnAdEvent() const override { return listener; }
  void SetOnAdEvent(AdEventListener l) override { listener = std::move(l); }
  bool IsInitialized() const override { return true; }
  void ShowBanner() override {}
  void HideBanner() override {}
  void LoadBanner(std::function<void(bool)>) override {}
  void TurnBanner(bool) override {}
  bool IsRewardedReady() override { return ready; }
};

// The video's answer is the test's to give.
struct HeldVideo final : IAdRules {
  // Empty until a video is requested. A test takes the callback out and calls it with the outcome,
  // which lets it act while the video is still undecided.
  std::function<void(bool)> pending;
  bool ItIsTimeToOffer() override { return false; }
  void ShowNoAdsOffer(std::function<void()> onClose) override { onClose(); }
  bool NeedToShowAlterStoreNotice() override { return false; }
  void ShowInterstitial(AnalyticsPlace, int, std::function<void(bool)> after, bool) override { after(false); }
  void ShowRewarded(AnalyticsPlace place, int, std::function<void(bool)> afterReward,
                    std::optional<AnalyticsData>) override {
    EXPECT_EQ(place, AnalyticsPlace::giftLevelButton);
    pending = std::move(afterReward);
  }
};

struct GiftParts final : UiParts {
  // Not owned, and null until MakeAdController has run.
  ReadyAds* ads = nullptr;
  std::unique_ptr<IAdController> MakeAdController() override {
    auto owned = std::make_unique<ReadyAds>();
    ads = owned.get();
    return owned;
  }
  std::unique_ptr<IGameObjects> MakeGameObjects() override {
    return std::make_unique<testing::LevelObjects>();
  }
};

class RewardedGiftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto parts = std::make_unique<GiftParts>();
    // Kept because InstallParts takes ownership. The advertisement controller is read through it
    // only after the hub is built, since building the hub is what creates that controller.
    GiftParts* p = parts.get();
    GameManager::InstallParts(std::move(parts));
    hub = testing::BuildHubObjects(world);
    ASSERT_NE(hub, nullptr);
    ads = p->ads;
    auto rules = std::make_unique<HeldVideo>();
    video = rules.get();
    hub->GameStateTools()->SetAdRules(std::move(rules));
    // One object carries the mover, the gift and the button, and the mover animates that same
    // object.
    engine::GameObject* box = engine::GameObject::Create("RewardedGiftButton");
    auto* mover = box->AddComponent<UIAnimation::UIMove>();
    mover->animatedTransform = box;
    mover->translateVector = {200, 0, 0};
    button = box->AddComponent<RewardedGiftButton>();
    button->buttonMover = mover;
    button->gift = box->AddComponent<Gift>();
  }
  void SetLevel(int level) { hub->GameObjects()->PlayerProgress()->SetCurrentLevelId(level); }
  // An offer counts as standing while its timer exists, so this does not depend on where the box's
  // animation is.
  bool Offered() { return hub->TimerManager()->GetTimerOrNull(RewardedGiftButton::kOfferTimer) != nullptr; }
  int Coins() { return hub->Wallet()->GetWalletItem(WalletItem::Coins); }

  engine::testing::World world;
  GameManager* hub = nullptr;
  ReadyAds* ads = nullptr;
  HeldVideo* video = nullptr;
  RewardedGiftButton* button = nullptr;
};

TEST_F(RewardedGiftTest, BelowItsMinimumLevelTheBoxIsNeverOffered) {
  SetLevel(3);
  // A video is ready the whole time, which leaves the level as the only reason for no offer. The
  // 200 s cover the 30 s delay and several further tries.
  ads->ready = true;
  button->OnLevelStart();
  world.StepFor(200);
  EXPECT_FALSE(Offered());
}

// The first try comes at 30 s and falls between 29.5 and 30.5, when no video is ready. The next is
// due at 35 s: nothing is offered at 34.5 although a video is ready again, and the box is there at
// 35.5.
TEST_F(RewardedGiftTest, TheFirstOfferWaitsItsDelayAndThenForAVideoTryingEveryFiveSeconds) {
  SetLevel(4);
  button->OnLevelStart();
  world.StepFor(29);
  ads->ready = true;
  world.StepFor(0.5);
  EXPECT_FALSE(Offered()) << "before the first-show delay";
  ads->ready = false;
  world.StepFor(1);
  EXPECT_FALSE(Offered());
  ads->ready = true;
  world.StepFor(4);
  EXPECT_FALSE(Offered()) << "the next try is five seconds after the last";
  world.StepFor(1);
  EXPECT_TRUE(Offered());
}

TEST_F(RewardedGiftTest, ARunOutOfferComesBackAfterTheIntervalAndOnlyAWatchedVideoPays) {
  SetLevel(5);
  ads->ready = true;
  button->OnLevelStart();
  world.StepFor(30.1);
  ASSERT_TRUE(Offered());
  // Jumps the clock past the offer's 60 s without running frames. The stepping that follows lets
  // the button notice that its timer has ended.
  world.clock().Advance(61);
  world.StepFor(1.1);
  EXPECT_FALSE(Offered()) << "run out";
  // Stays set through the interval and keeps new offers back until it has passed.
  EXPECT_TRUE(button->blocked);
  world.StepFor(60.1);
  ASSERT_TRUE(Offered()) << "back after the interval";

  button->OnButtonPressed();
  // The box is taken by the press itself, before the video has an outcome, so a refused video does
  // not bring it back at once.
  EXPECT_FALSE(Offered());
  ASSERT_TRUE(video->pending);
  button->OnButtonPressed();  // a second tap while the video is asked for
  // The callback is emptied before it is called. If a later press made no new request, calling the
  // empty function would throw instead of silently reusing the old answer.
  std::exchange(video->pending, nullptr)(false);
  EXPECT_EQ(Coins(), 0);
  world.StepFor(60.1);
  ASSERT_TRUE(Offered());
  button->OnButtonPressed();
  std::exchange(video->pending, nullptr)(true);
  // The prize varies, so a range is checked: any amount from 5 to 14 coins passes, and 0 would
  // mean that the watched video did not pay.
  EXPECT_GE(Coins(), 5);
  EXPECT_LT(Coins(), 15);
}

// An offer lasts 60 s. After 30 s a new start finds 30 left and keeps it; another 25 s leave 5,
// which is under the limit of ten, so it is dropped and the 30 s delay runs anew.
TEST_F(RewardedGiftTest, ALevelStartKeepsAnOfferWithTenSecondsLeftAndDropsAShorterOne) {
  SetLevel(4);
  ads->ready = true;
  button->OnLevelStart();
  world.StepFor(30.1);
  ASSERT_TRUE(Offered());
  world.clock().Advance(30);
  button->OnLevelStart();
  EXPECT_TRUE(Offered()) << "30 seconds left: shown again at once";
  world.clock().Advance(25);
  button->OnLevelStart();
  EXPECT_FALSE(Offered()) << "5 seconds left: dropped, the first-show delay starts again";
  world.StepFor(30.1);
  EXPECT_TRUE(Offered());
}

}  // namespace
}  // namespace tg
