// The banner gate at level starts, the no-ads grant that ends interstitials and banners for good, the
// offered-level record and the seahorse offer's timer.
#include <optional>

#include "core/timer_manager.h"
#include "monetisation/banner_simulator.h"
#include "monetisation/no_ad_offer_window.h"
#include "monetisation/no_ads_offer_settings.h"
#include "platform/ad_mediation.h"
#include "tests/monetisation/ad_fixture.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {
namespace {

using BannerTest = testing::AdTest;

// Follows one banner through its states: loaded but hidden, refused at level 2, shown at level 3,
// then removed by the grant and refused from then on.
TEST_F(BannerTest, TheBannerShowsFromItsMinimumLevelAndTheNoAdsGrantTakesItAndInterstitialsAway) {
  SetLevel(2);
  // The load has to finish before the level gate is tried, since a banner that never loads is
  // refused for that reason, as the next test shows.
  ASSERT_TRUE(world.StepUntil([] { return BannerSimulator::Instance().loaded; }, 300));
  const platform::AdMediation& sdk = platform::AdMediation::Current();
  EXPECT_FALSE(sdk.BannerVisible());
  rules->ShowBanner();  // a level start
  EXPECT_TRUE(engine::Log::Contains("Баннер: текущий уровень [2] меньше минимального [3]"));
  EXPECT_FALSE(sdk.BannerVisible());
  SetLevel(3);
  rules->ShowBanner();
  EXPECT_TRUE(sdk.BannerVisible());
  EXPECT_TRUE(rules->IsBannerActive());

  // The grant must hide a banner that is already visible, without a step of the world, and must
  // also mark the wallet as having a purchase.
  rules->SetPurchasedNoAds("test", false);
  EXPECT_FALSE(sdk.BannerVisible());
  rules->ShowBanner();
  EXPECT_FALSE(sdk.BannerVisible());
  EXPECT_TRUE(engine::Log::Contains("Баннер: реклама отключена"));
  EXPECT_FALSE(rules->IsBannerActive());
  EXPECT_TRUE(Wallet().GetValue<bool>(WalletItem::UserMadePurchase));
  // Level 8 with two levels passed in the session would be due for an interstitial, so the refusal
  // below comes from the grant.
  SetLevel(8);
  Temp().sessionLevelPassed = 2;
  std::optional<bool> shown;
  rules->ShowInterstitial(
      AnalyticsPlace::nextLevel, 8, [&](bool s) { shown = s; }, false);
  EXPECT_EQ(shown, false);
  EXPECT_FALSE(AdOnScreen());
}

TEST_F(BannerTest, WithTheBannerOffInTheSettingsNoBannerIsMadeAndTheGateNeverLoads) {
  SetAdSettings(R"({"showBanner":false})");
  // Level 5 is above the banner's minimum of 3, so the level cannot be what keeps the banner away.
  SetLevel(5);
  // Gives a banner time to load, so that finding none loaded means something.
  world.StepFor(3);
  EXPECT_FALSE(BannerSimulator::Instance().loaded);
  rules->ShowBanner();
  EXPECT_TRUE(engine::Log::Contains("Баннер не загружен"));
  EXPECT_FALSE(platform::AdMediation::Current().BannerVisible());
}

using NoAdsOfferTest = testing::AdTest;

TEST_F(NoAdsOfferTest, ALevelIsOfferedOncePerLanguageAndStoredOnce) {
  *SettingsController::Current().settings.Field(SettName::noAdsOfferSettings) =
      R"({"showAfterLevels":[10,10]})";
  const NoAdsOfferSettings settings = NoAdsOfferSettings::GetSettings();
  EXPECT_FALSE(settings.IsOfferLevel(9, GameLanguage::Russian));
  EXPECT_TRUE(settings.IsOfferLevel(10, GameLanguage::Russian));
  // Stored twice on purpose: the second call must add no entry, which the size of 1 below
  // confirms. The record goes by level and language together, so level 10 is used up for Russian
  // and still open for English.
  settings.StoreLevelAsOffered(10, GameLanguage::Russian);
  settings.StoreLevelAsOffered(10, GameLanguage::Russian);
  EXPECT_FALSE(settings.IsOfferLevel(10, GameLanguage::Russian));
  EXPECT_TRUE(settings.IsOfferLevel(10, GameLanguage::English));
  ASSERT_EQ(settings.GetOfferedLevels().size(), 1u);
  // With only the stand-in purchase provider purchases are not available, so the offer is never due.
  SetLevel(10);
  // English still has level 10 open, so the offered-level record cannot be the reason for the
  // refusal.
  hub->SetGameLanguage(GameLanguage::English);
  EXPECT_FALSE(rules->ItIsTimeToOffer());
}

TEST_F(NoAdsOfferTest, TheSeahorseOfferRunsTwelveHoursAndNotAtAllWhenItsButtonIsOff) {
  const NoAdsOfferSettings settings = NoAdsOfferSettings::GetSettings();
  EXPECT_FALSE(NoAdsOfferSettings::IsSeahorseOfferActive());
  settings.ActivateSeahorseOffer();
  EXPECT_TRUE(NoAdsOfferSettings::IsSeahorseOfferActive());
  // Twelve hours are 43200 seconds: at 43199 the offer still runs, and 2 more seconds put the
  // clock at 43201, past its end.
  world.clock().Advance(43199);
  EXPECT_TRUE(NoAdsOfferSettings::IsSeahorseOfferActive());
  world.clock().Advance(2);
  EXPECT_FALSE(NoAdsOfferSettings::IsSeahorseOfferActive());
  // Starts the timer again so that it is running when the setting changes; the false answer then
  // comes from the setting, which is read at the time of the question.
  settings.ActivateSeahorseOffer();
  *SettingsController::Current().settings.Field(SettName::noAdsOfferSettings) =
      R"({"seahorseTimeButtonOff":true})";
  EXPECT_FALSE(NoAdsOfferSettings::IsSeahorseOfferActive());
}

TEST_F(NoAdsOfferTest, EveryWayOutOfTheOfferWindowRunsItsCloseOnceAndOnlyARefusalStartsTheSeahorseOffer) {
  RegisterNoAdOfferWindow();
  struct Way {
    const char* name;
    // A pointer to member lets one loop press a different button in each row.
    void (NoAdOfferWindow::*press)();
    bool gift;  // the gift panel first
    bool seahorse;
  };
  const Way ways[] = {{"the cross", &NoAdOfferWindow::ButtonNo2, false, false},
                      {"a purchase that cannot go through", &NoAdOfferWindow::PurchaseButton, false, false},
                      {"no thanks on the gift panel", &NoAdOfferWindow::ButtonNo1, true, true}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // The offer timer belongs to the hub and outlives a window, so it is removed first to keep a
    // row from seeing an offer started earlier.
    hub->TimerManager()->RemoveTimer(NoAdsOfferSettings::SEAHORSE_OFFER_TIMER);
    engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::noAdsOfferWindow);
    ASSERT_NE(content, nullptr);
    auto* window = content->GetComponent<NoAdOfferWindow>();
    // A count, not a flag, so that a way out which runs the close action twice fails.
    int closed = 0;
    window->closeAction = [&] { ++closed; };
    WindowsManager::instance().CreateWindow(content).Show();
    world.Step(30);
    EXPECT_TRUE(window->askPanel->activeSelf());
    if (way.gift) {
      // Opens the gift panel directly instead of going through a refusal on the ask panel. The
      // call also switches the product, so a purchase from here would be for the sea-horse one.
      window->ShowGiftWin();
      EXPECT_EQ(window->productId, "no_ads_seahorse");
      EXPECT_TRUE(window->giftPanel->activeSelf());
    }
    (window->*way.press)();
    world.Step(2);  // a purchase ends a frame later
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(NoAdsOfferSettings::IsSeahorseOfferActive(), way.seahorse);
    // Lets the window finish closing before the next row fetches it by the same name.
    world.Step(30);
  }
}

}  // namespace
}  // namespace tg
