// When an interstitial is due between levels, and what a shown, closed or failed one counts.
#include <optional>

#include "core/timer_manager.h"
#include "tests/monetisation/ad_fixture.h"

namespace tg {
namespace {

// Checks when the rules let an interstitial through and what is counted afterwards. One test runs
// a table of cases through a single hub and compares the ad panel, the callback's answer, the skip
// flag and both counters. Two more cover the delay measured in seconds and the forced skip.
// Because the rows share one wallet and one set of timers, each row sets its inputs anew and
// removes the interstitial timer at its end.
struct PacingCase {
  const char* name;
  int level;
  int sessionLevelPassed;
  const char* adSettings;
  const char* walletFlag;  // set true before the request, when given
  bool skipNext;
  bool shown;
  bool skipAfter;
};

// The minimum counts passed levels, so level 3 means two passed and is refused, while level 4
// means three and may show. With default settings session counts 2 and 4 show, 0 and 1 do not. The
// two skip rows fix the order of checks: level 4 consumes the flag, but level 3 is refused earlier
// and leaves it set.
const PacingCase kCases[] = {
    {"two levels passed is below the minimum of three", 3, 2, "{}", nullptr, false, false, false},
    {"three passed and the second level of the session", 4, 2, "{}", nullptr, false, true, false},
    {"the first level of the session", 4, 1, "{}", nullptr, false, false, false},
    {"no level of the session", 4, 0, "{}", nullptr, false, false, false},
    {"the fourth level of the session", 9, 4, "{}", nullptr, false, true, false},
    {"a completed video spares the next one and is consumed", 4, 2, "{}", nullptr, true, false, false},
    {"below the minimum level the skip flag stays", 3, 2, "{}", nullptr, true, false, true},
    {"the developer switch", 4, 2, "{}", WalletItem::DisableInterstitial, false, false, false},
    {"the no-ads offer bought", 4, 2, "{}", WalletItem::NoAdsOffer, false, false, false},
    {"any purchase, when it counts", 4, 2, R"({"anyPurchaseDisablesAds":true})", WalletItem::UserMadePurchase,
     false, false, false},
    {"any purchase, when only the offer counts", 4, 2, "{}", WalletItem::UserMadePurchase, false, true,
     false},
    {"interstitials off in the settings", 4, 2, R"({"showInterstitial":false})", nullptr, false, false,
     false},
    {"a spacing of -1 is every level", 4, 3, R"({"delayBetweenInterstitialInLevels":-1})", nullptr, false,
     true, false},
    {"a spacing of 0 is never", 4, 2, R"({"delayBetweenInterstitialInLevels":0})", nullptr, false, false,
     false},
    {"time spacing without a timer is due at once", 4, 1, R"({"useDelayInterstitialInLevels":false})",
     nullptr, false, true, false},
};

using AdPacingTest = testing::AdTest;

TEST_F(AdPacingTest, InterstitialsComeOnlyWhenEveryRuleAllowsAndAShownOneIsCounted) {
  for (const PacingCase& c : kCases) {
    SCOPED_TRACE(c.name);
    SetAdSettings(c.adSettings);
    SetLevel(c.level);
    // Writes all three flags so that one set by an earlier row is cleared. With a null walletFlag
    // the && stops before the string comparison and false is stored.
    for (const char* item :
         {WalletItem::DisableInterstitial, WalletItem::NoAdsOffer, WalletItem::UserMadePurchase})
      Wallet().SetValue(item, c.walletFlag && std::string(item) == c.walletFlag);
    Temp().sessionLevelPassed = c.sessionLevelPassed;
    Temp().skipNextInterstitial = c.skipNext;
    // The counters grow across rows, so each row compares with the values read just before its own
    // request.
    const int counter = Wallet().GetValue<int>(WalletItem::InterstitialCounter);
    const int session = Temp().sessionInterstitialCounter;
    // An empty optional means no answer yet, which a plain bool could not tell from a refusal.
    std::optional<bool> after;
    rules->ShowInterstitial(
        AnalyticsPlace::nextLevel, c.level, [&](bool shown) { after = shown; }, false);
    EXPECT_EQ(AdOnScreen(), c.shown);
    EXPECT_EQ(Temp().skipNextInterstitial, c.skipAfter);
    if (c.shown) {
      EXPECT_FALSE(after.has_value()) << "answered before the ad ended";
      world.Step(3);
      simulator->CloseAd();  // before the countdown ends: still a shown interstitial
    }
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, c.shown);
    EXPECT_EQ(Wallet().GetValue<int>(WalletItem::InterstitialCounter), counter + (c.shown ? 1 : 0));
    EXPECT_EQ(Temp().sessionInterstitialCounter, session + (c.shown ? 1 : 0));
    // The last row expects time spacing without a timer to show at once, so no earlier row may
    // leave one behind.
    hub->TimerManager()->RemoveTimer(GameStateAdRules::kInterstitialTimer);
  }
}

TEST_F(AdPacingTest, InTimeSpacingTheNextInterstitialWaitsTheDelayAcrossRequests) {
  SetAdSettings(R"({"useDelayInterstitialInLevels":false,"delayBetweenInterstitialInSec":120})");
  SetLevel(6);
  // A session count of 1 is refused under level spacing, so an ad here can come only from the time
  // rule.
  Temp().sessionLevelPassed = 1;
  // Closes an ad that opened, because the callback answers only when the ad ends. The result is
  // read with no world step in between, so CloseAd must answer within the call.
  const auto request = [&] {
    bool shown = false;
    rules->ShowInterstitial(
        AnalyticsPlace::nextLevel, 6, [&](bool s) { shown = s; }, false);
    if (AdOnScreen()) simulator->CloseAd();
    return shown;
  };
  EXPECT_TRUE(request());
  // At 119 of 120 seconds the request is refused with 1 second left; 2 more make 121 and the next
  // one shows.
  world.clock().Advance(119);
  EXPECT_FALSE(request());
  EXPECT_TRUE(engine::Log::Contains("Интерстишиал: условие таймера не выполнено. Осталось: 1 сек"));
  world.clock().Advance(2);
  EXPECT_TRUE(request());
  EXPECT_EQ(Wallet().GetValue<int>(WalletItem::InterstitialCounter), 2);
}

TEST_F(AdPacingTest, ForceSkipShowsNothingAndCountsNothing) {
  SetLevel(10);
  Temp().sessionLevelPassed = 2;
  std::optional<bool> after;
  rules->ShowInterstitial(
      AnalyticsPlace::duelButton, 10, [&](bool s) { after = s; }, true);
  // Equality with false also fails on an empty optional, so the callback must have been called.
  EXPECT_EQ(after, false);
  EXPECT_FALSE(AdOnScreen());
}

}  // namespace
}  // namespace tg
