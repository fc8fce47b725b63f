// The purchase controller's choice of provider and its region check, the one-purchase-at-a-time rule,
// the delivery of store purchases that nobody waits for, and the restore that clears an ad-free flag
// only on the selling provider's answer.
#include "core/options.h"
#include "engine/core/application.h"
#include "engine/prefs/player_prefs.h"
#include "monetisation/purchase_rules.h"
#include "monetisation/purchaser.h"
#include "monetisation/shop_windows.h"
#include "tests/monetisation/purchase_fixture.h"

namespace tg {
namespace {

using testing::PurchaseTest;

// One row is a whole start-up: the settings and the option go in first, then the region, then the
// three fakes' answers, and expected is the provider that must be current at the end.
struct ChoiceCase {
  const char* name;
  // JSON text; the word VERSION in it is a placeholder that the test swaps for the running
  // application's version.
  const char* settings;  // iapSettings
  bool checkGeoOption;
  const char* region;
  bool store, xsolla, yoomoney;  // which fakes answer true
  IAPProviderName expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << c.name;
}

// The region rows use empty settings, so they also pin the defaults: ru is listed there and
// Yoomoney is its alternative. " RU " must match it, so blanks and case are dropped before the
// comparison. In the last row both alternatives start, yet with no region the failed store leads
// to the dummy and not to one of them.
const ChoiceCase kChoices[] = {
    {"no region", "{}", false, "", true, true, true, IAPProviderName::store},
    {"a region not listed", "{}", false, "DE", true, true, true, IAPProviderName::store},
    {"a listed region in upper case and blanks", "{}", false, " RU ", true, true, true,
     IAPProviderName::yoomoney},
    {"the settings name xsolla", R"({"alterStoreName":"xsolla"})", false, "ru", true, true, true,
     IAPProviderName::xsolla},
    {"a listed region whose provider did not start", "{}", false, "ru", true, true, false,
     IAPProviderName::store},
    {"the alternative switched off", R"({"useAlterStore":false})", false, "ru", true, true, true,
     IAPProviderName::store},
    {"switched off, but the local option forces the check", R"({"useAlterStore":false})", true, "ru", true,
     true, true, IAPProviderName::yoomoney},
    {"this version disabled", R"({"alterStoreDisableVersions":["", "VERSION"]})", false, "ru", true, true,
     true, IAPProviderName::store},
    {"the store did not start", "{}", false, "", false, true, true, IAPProviderName::dummy},
};

class ProviderChoice : public PurchaseTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Yoomoney answers last in every row, so the log check just before its answer shows that the
// choice waits for all the providers, even when the store is already up.
TEST_P(ProviderChoice, IsMadeOnceTheLastProviderAnswersAndTheRegionPicksTheAlternative) {
  const ChoiceCase& c = GetParam();
  std::string settings = c.settings;
  // Only one row holds the placeholder. Filling in the real version keeps that row valid when the
  // version changes; 7 is the length of "VERSION".
  if (auto at = settings.find("VERSION"); at != std::string::npos)
    settings.replace(at, 7, engine::Application::version());
  SetIapSettings(settings);
  hub->Options()->SetValue(OptionName::CheckGeoForStore, c.checkGeoOption);
  // The fixture's lookup reads this field at the moment it is asked, so the region has to be in
  // place before the answer that triggers the choice.
  parts->region = c.region;
  parts->store->Answer(c.store);
  parts->xsolla->Answer(c.xsolla);
  EXPECT_FALSE(engine::Log::Contains("Установлен текущий провайдер")) << "no choice before the last answer";
  parts->yoomoney->Answer(c.yoomoney);
  ASSERT_NE(iap->GetCurrent(), nullptr);
  EXPECT_EQ(iap->GetCurrent()->GetProvderName(), c.expected);
  EXPECT_TRUE(Completed());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProviderChoice, ::testing::ValuesIn(kChoices));

// Three answers arrive here from only two fakes. A controller that counted answers instead of
// providers would end its wait at the third one, before Yoomoney has spoken.
TEST_F(PurchaseTest, AProviderThatAnswersTwiceIsCountedOnceAndItsLateSuccessMakesTheChoiceAgain) {
  parts->region = "ru";
  // The store's time-out answers false, then it starts after all; Yoomoney has not answered yet.
  parts->store->Answer(false);
  parts->xsolla->Answer(false);
  parts->store->Answer(true);
  EXPECT_FALSE(engine::Log::Contains("Установлен текущий провайдер")) << "the choice waits for Yoomoney";
  parts->yoomoney->Answer(true);
  EXPECT_EQ(iap->GetCurrent()->GetProvderName(), IAPProviderName::yoomoney);
}

// With all three fakes failed the dummy is current and the rules report no purchases. The choice
// is therefore not final: a later success has to replace the dummy and turn IsIAP to true.
TEST_F(PurchaseTest, AStoreThatStartsAfterTheChoiceBecomesCurrent) {
  parts->store->Answer(false);
  parts->xsolla->Answer(false);
  parts->yoomoney->Answer(false);
  EXPECT_EQ(iap->GetCurrent()->GetProvderName(), IAPProviderName::dummy);
  EXPECT_FALSE(PurchaseRules::IsIAP());
  // The fake keeps its Init callback after the first answer, so this second call reaches the
  // controller as well.
  parts->store->Answer(true);
  EXPECT_EQ(iap->GetCurrent()->GetProvderName(), IAPProviderName::store);
  EXPECT_TRUE(PurchaseRules::IsIAP());
}

class PurchaserTest : public PurchaseTest {
 protected:
  // The base set-up must run first, as it creates parts. With an empty region and both web
  // providers failed, the store is the one possible choice, and the tests below rely on it being
  // current.
  void SetUp() override {
    PurchaseTest::SetUp();
    parts->store->Answer(true);
    parts->xsolla->Answer(false);
    parts->yoomoney->Answer(false);
    ASSERT_EQ(iap->GetCurrent(), parts->store);
  }
  int Coins() { return Wallet().GetWalletItem(WalletItem::Coins); }
};

// The fake's Complete raises the store record first and the plain success event after it. Both
// concern the same product, so a controller that also granted the record would pay the pack twice:
// 2980 coins instead of 1490.
TEST_F(PurchaserTest, OnePurchaseAtATimeAndTheShopGrantsAWaitingPurchaseOnce) {
  int started = 0, succeeded = 0, failed = 0;
  Purchaser::Purchase([&] {
    ++started;
    // The fake only notes the product and gives no answer, so the purchase stays open until the
    // test calls Complete.
    iap->PurchaseProduct("coins_mid");
  })
      .SetOnSuccess([&] {
        ++succeeded;
        PurchaseRules::SetPurchasedCoins(AnalyticsPlace::coinShop, InappProductName::coins_mid, false);
        // A purchase begun from the success callback is refused: the flag goes only after it.
        EXPECT_TRUE(Purchaser::IsWaiting());
      })
      .SetOnFail([&] { ++failed; });
  EXPECT_EQ(started, 0) << "armed a frame later, after the setters";
  world.Step(2);
  ASSERT_EQ(started, 1);
  EXPECT_TRUE(Purchaser::IsWaiting());
  EXPECT_TRUE(iap->PurchaseInProgress());
  // A late subscriber does not hear this purchase.
  int late = 0;
  // Subscribed after the purchase began. The count must stay 0, which shows that the success goes
  // to the purchase's own callbacks and not to whoever joins in the middle.
  engine::Subscription sub = iap->OnPurchaseSuccess().Subscribe([&] { ++late; });

  // The fake raises its events inside this call, so the results can be checked without another
  // frame.
  parts->store->Complete("coins_mid");
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(late, 0);
  EXPECT_EQ(Coins(), 1490) << "granted by the shop's callback only";
  EXPECT_FALSE(Purchaser::IsWaiting());
  EXPECT_FALSE(iap->PurchaseInProgress());
  EXPECT_EQ(parts->store->asked, std::vector<std::string>{"coins_mid"});
}

// The refused card must leave no trace: asked holds coins_low alone, so coins_top never reached
// the provider, and it is not queued to run once the first purchase has failed.
TEST_F(PurchaserTest, AShopCardPressedWhileAPurchaseWaitsIsRefused) {
  Purchaser::Purchase([&] { iap->PurchaseProduct("coins_low"); });
  world.Step(2);
  ShopProduct card;
  card.shopProduct = InappProductName::coins_top;
  card.Purchase();
  world.Step(2);
  EXPECT_TRUE(engine::Log::Contains(Purchaser::kWaitingLog));
  EXPECT_EQ(parts->store->asked, std::vector<std::string>{"coins_low"});
  // The failure ends the wait even though this purchase was given no callbacks, and no coins are
  // paid.
  parts->store->Fail();
  EXPECT_FALSE(Purchaser::IsWaiting());
  EXPECT_EQ(Coins(), 0);
}

// First a record arrives with no purchase open, and the controller itself has to grant it: 320
// coins, once. Then a record for a different product arrives while coins_mid is open.
TEST_F(PurchaserTest, AStorePurchaseNobodyWaitsForIsGrantedOnceThroughTheGrantRules) {
  int heard = 0;
  engine::Subscription sub =
      iap->OnStorePurchaseCompleted().Subscribe([&](const StorePurchaseRecord&) { ++heard; });
  parts->store->Complete("coins_low");
  EXPECT_EQ(Coins(), 320);
  EXPECT_EQ(heard, 1) << "the analytics hear it";
  EXPECT_TRUE(Wallet().GetValue<bool>(WalletItem::UserMadePurchase));
  // Another product reported while a coin purchase waits: granted apart, the waiting one still waits.
  int succeeded = 0;
  Purchaser::Purchase([&] { iap->PurchaseProduct("coins_mid"); }).SetOnSuccess([&] { ++succeeded; });
  world.Step(2);
  // Complete also raises the success event, which names no product. The purchase of coins_mid must
  // not take it for its own answer, so succeeded stays 0 and the wait goes on.
  parts->store->Complete("no_ads_offer");
  EXPECT_TRUE(PurchaseRules::IsNoAdsOffer());
  EXPECT_EQ(succeeded, 0);
  EXPECT_TRUE(Purchaser::IsWaiting());
  parts->store->Fail();
  // Still the 320 from the first record: neither the ad-free offer nor the failed coins_mid added
  // coins.
  EXPECT_EQ(Coins(), 320);
}

// The dummy is made current by hand over the working store. The test raises no event here, so the
// failure that ends the purchase comes from the dummy's side.
TEST_F(PurchaserTest, TheDummyShowsItsMessageOnceAndEndsThePurchase) {
  iap->SetCurrent(IAPProviderName::dummy);
  int failed = 0;
  Purchaser::Purchase([&] { iap->PurchaseProduct("coins_low"); }).SetOnFail([&] { ++failed; });
  world.Step(2);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(Purchaser::IsWaiting());
  EXPECT_TRUE(engine::Log::Contains("ShowNoIAPMessage"));
  EXPECT_EQ(iap->GetLocalizedPrice("coins_low"), "--");
}

struct RestoreCase {
  const char* name;
  bool restoreOption;
  bool providerUp;
  // Counts only together with providerUp, because the fake's KnowsPurchases needs both to be true.
  bool providerKnows;
  IAPProviderName seller;  // who sold the offer
  bool kept;
};

// The store's owned set stays empty through the table, so it denies ownership in every row. That
// denial may clear the flags only if the restore is on, the store has started, it knows its
// purchases and it is the recorded seller. Each row after the first breaks one of these four
// conditions, and the flags stay.
TEST_F(PurchaserTest, AnAdFreeFlagIsClearedOnlyWhenItsSellerKnowsItIsNotOwned) {
  const RestoreCase cases[] = {
      {"the seller answers not owned", true, true, true, IAPProviderName::store, false},
      {"restore switched off", false, true, true, IAPProviderName::store, true},
      {"the seller has not started", true, false, true, IAPProviderName::store, true},
      {"the seller does not know the purchases yet", true, true, false, IAPProviderName::store, true},
      {"another provider sold it", true, true, true, IAPProviderName::yoomoney, true},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // Both flags are set again for each row, since the first row's restore clears them. The
      // inner scope ends the batch before the restore runs.
      engine::PrefsBatch batch;
      Wallet().SetValue(WalletItem::NoAdsOffer, true);
      Wallet().SetValue(WalletItem::NoAdsOfferSeahorse, true);
    }
    // Overwrites the seller left by the row before; both products get the same one, so one kept
    // value serves both flags.
    PurchaseRules::RecordSeller(InappProductName::no_ads_offer, c.seller);
    PurchaseRules::RecordSeller(InappProductName::no_ads_seahorse, c.seller);
    hub->Options()->SetValue(OptionName::RestorePurchases, c.restoreOption);
    parts->store->initialized = c.providerUp;
    parts->store->knows = c.providerKnows;
    iap->RestorePurchases(parts->store);
    EXPECT_EQ(Wallet().GetValue<bool>(WalletItem::NoAdsOffer), c.kept);
    EXPECT_EQ(Wallet().GetValue<bool>(WalletItem::NoAdsOfferSeahorse), c.kept);
  }
  // Owned: restored, whoever sold it.
  parts->store->initialized = true;
  hub->Options()->SetValue(OptionName::RestorePurchases, true);
  Wallet().SetValue(WalletItem::NoAdsOffer, false);
  // The loop's last row left Yoomoney as the recorded seller. Ownership confirmed by the store
  // still brings the flag back, and the store then counts as a seller of the offer.
  parts->store->owned = {"no_ads_offer"};
  iap->RestorePurchases(parts->store);
  EXPECT_TRUE(Wallet().GetValue<bool>(WalletItem::NoAdsOffer));
  EXPECT_TRUE(PurchaseRules::SoldThrough(InappProductName::no_ads_offer, IAPProviderName::store));
}

}  // namespace
}  // namespace tg
