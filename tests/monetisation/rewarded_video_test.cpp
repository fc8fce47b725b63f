// A rewarded video through the simulator: watched to the end it pays once, closed early it pays nothing;
// the game time stands while it plays and comes back as it was.
#include <optional>
#include <string>
#include <vector>

#include "core/firebase_analytics_provider.h"
#include "core/options.h"
#include "engine/ui/text.h"
#include "monetisation/app_lovin_max_controller.h"
#include "platform/ad_mediation.h"
#include "tests/monetisation/ad_fixture.h"

namespace tg {
namespace {

// The caller's answer, the wallet counter and the ad events are checked apart, because they change
// at different moments: the counter when the video completes, the answer a frame or so after the
// ad closes.
class RewardedVideoTest : public testing::AdTest {
 protected:
  // Dropping the old answer first lets a test tell "not answered yet" from "answered false".
  void Request() {
    answer.reset();
    hub->GameStateTools()->ShowRewarded(AnalyticsPlace::openRandomLetter, 5,
                                        [this](bool completed) { answer = completed; });
  }
  // The ad events as the analytics service's listener heard them, in order.
  static std::vector<std::string> Events() {
    // The event name is the text between this mark and the next closing bracket, so an entry with
    // "adEvent:[rewardedOpened]" gives "rewardedOpened". Entries without the mark are passed over.
    const std::string mark = "OnAdEvent listener: adEvent:[";
    std::vector<std::string> events;
    for (const engine::LogEntry& e : engine::Log::Recent())
      if (size_t at = e.text.find(mark); at != std::string::npos)
        events.push_back(e.text.substr(at + mark.size(), e.text.find(']', at) - at - mark.size()));
    return events;
  }
  std::optional<bool> answer;
};

TEST_F(RewardedVideoTest, WatchedToTheEndPaysOnceSparesTheNextInterstitialAndRestoresTheTimeScale) {
  // A scale other than 1 shows that the old value is saved and put back; a plain reset to 1 would
  // fail the check at the end.
  world.SetTimeScale(0.5);
  Request();
  EXPECT_TRUE(AdOnScreen());
  world.Step();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The countdown has to run on real time: with the scale at 0, a countdown on game time would
  // never finish.
  world.StepFor(2.1);  // real seconds, with the game time frozen
  EXPECT_EQ(simulator->timer->text(), "Complete");
  EXPECT_FALSE(answer.has_value());
  simulator->CloseAd();
  EXPECT_FALSE(answer.has_value()) << "answered inside the ad's own callback";
  // Earned when the video completes, before the caller hears of it.
  EXPECT_EQ(Wallet().GetValue<int>(WalletItem::RewardedCounter), 1);
  EXPECT_TRUE(Temp().skipNextInterstitial);
  world.Step(2);
  EXPECT_EQ(answer, true);
  EXPECT_EQ(engine::Time::timeScale(), 0.5);
  EXPECT_FALSE(AdOnScreen());
  EXPECT_EQ(Events(), (std::vector<std::string>{"rewardedOpened", "rewardedEnded", "rewardedClosed"}));
}

// The video is closed at about 1.1 seconds, with "1" still on the timer. The later 1.2 seconds
// carry the countdown past its end, so rewardedEnded arrives after rewardedClosed, and that late
// event must not pay.
TEST_F(RewardedVideoTest, ClosedBeforeTheCountdownEndsPaysNothingAndTheCountdownStillEnds) {
  Request();
  world.StepFor(1.1);
  EXPECT_EQ(simulator->timer->text(), "1");
  simulator->CloseAd();
  world.Step(2);
  EXPECT_EQ(answer, false);
  EXPECT_EQ(Wallet().GetValue<int>(WalletItem::RewardedCounter), 0);
  EXPECT_FALSE(Temp().skipNextInterstitial);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  world.StepFor(1.2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"rewardedOpened", "rewardedClosed", "rewardedEnded"}));
  EXPECT_EQ(Wallet().GetValue<int>(WalletItem::RewardedCounter), 0);
}

// The wait is 2 to the power of the failure count, capped at 64: the sixth failure gives 64, and
// the seventh would give 128 but stays at 64.
TEST(MediationRetry, EachFailedLoadDoublesTheWaitUpTo64Seconds) {
  const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (int failures = 1; failures <= 8; ++failures)
    EXPECT_EQ(AppLovinMaxController::RetryDelay(failures), expected[failures - 1]) << failures;
}

TEST_F(RewardedVideoTest, WithoutTheSimulatorTheMediationVideoPaysWhenPlayedThroughAndReportsItsRevenue) {
  // Added before the video is shown, so that the revenue event of this ad passes through it and
  // leaves the log line checked at the end.
  hub->AnalyticsController()->AddProvider(std::make_unique<FirebaseAnalyticsProvider>());
  hub->Options()->SetValue(OptionName::UseAdSimulator, false);
  ASSERT_TRUE(world.StepUntil([&] { return hub->AdController()->IsRewardedReady(); }, 300));
  Request();
  // Nobody closes the ad here: the mediation's video plays and ends by itself, so the test steps
  // until the caller is answered.
  ASSERT_TRUE(world.StepUntil([&] { return answer.has_value(); }, 600));
  EXPECT_EQ(answer, true);
  EXPECT_EQ(Wallet().GetValue<int>(WalletItem::RewardedCounter), 1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(engine::Log::Contains("Send firebase event:ad_impression"));
}

TEST_F(RewardedVideoTest, WithoutFillTheMediationVideoFailsAtOnceAndItsLoadsAreRetried) {
  platform::AdMediation::Current().fill = false;
  hub->Options()->SetValue(OptionName::UseAdSimulator, false);
  // The retry counter belongs to the concrete mediation controller, so the test goes down to that
  // type. The casts are unchecked and rely on the hub being built with these classes.
  auto* mediation = static_cast<AdController*>(hub->AdController())->realAdProvider();
  auto* max = static_cast<AppLovinMaxController*>(mediation);
  world.StepFor(0.6);  // the SDK has started; its first loads fail
  ASSERT_TRUE(world.StepUntil([&] { return max->retryAttemptRewarded == 1; }, 120));
  // The first retry is due 2 seconds after the failure. 2.6 seconds leave room for it to fail too,
  // but end well before the next one, which is due 4 seconds later, so the counter reads exactly
  // 2.
  world.StepFor(2.6);  // the retry after 2 seconds fails too
  EXPECT_EQ(max->retryAttemptRewarded, 2);
  EXPECT_FALSE(hub->AdController()->IsRewardedReady());
  // With no video loaded the caller still gets an answer, false, within two frames, and the game
  // time is not left frozen.
  Request();
  world.Step(2);
  EXPECT_EQ(answer, false);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(Wallet().GetValue<int>(WalletItem::RewardedCounter), 0);
}

}  // namespace
}  // namespace tg
