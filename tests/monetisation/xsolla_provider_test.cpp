// The Xsolla provider with the purchase controller and the store stand-in, against the loopback store
// server: a purchase found after the return to the game, the restore of an owned ad-free item, and the
// developer button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/options.h"
#include "core/settings_controller.h"
#include "engine/testing/loopback.h"
#include "engine/ui/text.h"
#include "monetisation/iap_provider_xsolla.h"
#include "tests/monetisation/web_payment_fixture.h"
#include "tests/platform/xsolla_test_server.h"

namespace tg {
namespace {

using testing::kDevice;

// Runs the provider inside the hub that WebPaymentTest helps to build, with the loopback server in
// the place of Xsolla. SetUp only sets the SDK's address; a test calls Start itself, so it can
// first put items on the server for the opening inventory to find.
class XsollaProviderTest : public testing::WebPaymentTest {
 protected:
  void SetUp() override {
    WebPaymentTest::SetUp();
    platform::XsollaSdk::Current().config = {server.baseUrl(), server.project, 1};
  }
  void Start() {
    xsolla = BuildHub<IAPProviderXsolla>(IAPProviderName::xsolla,
                                         [] { return std::make_unique<IAPProviderXsolla>(); });
    ASSERT_NE(xsolla, nullptr);
    *SettingsController::Current().settings.Field(SettName::iapSettings) = R"({"alterStoreName":"xsolla"})";
    // Readiness for restoring and the end of the controller's start are separate events, so both
    // are awaited before the last transfers are given time. A purchase made earlier could meet a
    // half-started controller.
    ASSERT_TRUE(Until([&] { return xsolla->readyForRestoring(); }));
    ASSERT_TRUE(Until([&] { return world.Logged("SetFinalStepOfInitilization"); }));
    Settle();
  }
  // Transfers take real time, which the frames here give them.
  void Settle() {
    // The predicate never holds, so the stepping ends at its bound of 200, and its result is of no
    // interest.
    engine::testing::StepUntilTransfers(
        world, [] { return false; }, 200);
  }
  void BackToTheGame() {
    PauseAndResume();
    Settle();
  }

  platform::testing::XsollaTestServer server;
  // Not owned: the hub gets the provider as a unique_ptr from the factory. Null until Start.
  IAPProviderXsolla* xsolla = nullptr;
};

TEST_F(XsollaProviderTest, ACoinPackPaidOutsideTheGameIsFoundOnTheReturnAndGrantedPerUnit) {
  Start();
  ASSERT_EQ(iap->CurrentProviderName(), IAPProviderName::xsolla);
  EXPECT_EQ(iap->GetLocalizedPrice("coins_low"), "0.99 USD");
  iap->PurchaseProduct("coins_low");
  Settle();
  EXPECT_EQ(xsolla->possiblePurchasedProducts(), std::vector<std::string>{"coins_low"});
  // The payment happens on the server alone and the game hears nothing of it, so the coins can
  // come only from the inventory read after the return.
  server.Pay("order1");
  server.Pay("order1");  // two packs on the one page
  BackToTheGame();
  EXPECT_EQ(failEvents, 1) << "the return ends the waiting purchase";
  // Two units were paid, so two packs are due, while the purchase event below is raised once and
  // not per unit.
  EXPECT_EQ(Coins(), 2 * Pack(InappProductName::coins_low));
  ASSERT_EQ(custom.size(), 1u) << "the first unit only";
  EXPECT_EQ(custom[0].productId, "coins_low");
  EXPECT_EQ(custom[0].price, "0.99");
  EXPECT_EQ(custom[0].seller, "xsolla");
  EXPECT_EQ(server.Quantity(kDevice, "coins_low"), 0u);
  // The units were consumed on the server, so a second return finds none. An unchanged total shows
  // that nothing is granted again.
  BackToTheGame();
  EXPECT_EQ(Coins(), 2 * Pack(InappProductName::coins_low));
}

TEST_F(XsollaProviderTest, AnOwnedNoAdsItemIsRestoredFromTheFirstInventory) {
  server.Give(kDevice, "no_ads_offer");
  Start();
  EXPECT_TRUE(hub->Wallet()->GetValue<bool>(WalletItem::NoAdsOffer));
  EXPECT_TRUE(hub->Wallet()->GetValue<bool>(WalletItem::UserMadePurchase));
  // A restored item sets the wallet flags but raises no purchase event, since nothing was bought
  // in this run.
  EXPECT_TRUE(custom.empty());
}

TEST_F(XsollaProviderTest, TheDeveloperButtonSwitchesBetweenTheStoreAndXsolla) {
  Start();
  engine::GameObject* go = engine::GameObject::Create("XsollaButton");
  auto* button = go->AddComponent<XsollaButton>();
  button->xsollaButtonText = engine::GameObject::Create("IAP", go)->AddComponent<engine::Text>();
  button->geoButtonText = engine::GameObject::Create("Geo", go)->AddComponent<engine::Text>();
  button->Refresh();
  EXPECT_EQ(button->xsollaButtonText->text(), "IAP:xsolla");
  EXPECT_EQ(button->geoButtonText->text(), "Check Geo:False");
  button->PressButton();
  EXPECT_EQ(iap->CurrentProviderName(), IAPProviderName::store);
  button->PressButton();
  EXPECT_EQ(iap->CurrentProviderName(), IAPProviderName::xsolla);
  button->PressCheckGeoButton();
  EXPECT_EQ(button->geoButtonText->text(), "Check Geo:True");
  EXPECT_EQ(iap->CurrentProviderName(), IAPProviderName::xsolla);
  button->PressCheckGeoButton();  // on before the flip: back to the store
  EXPECT_EQ(iap->CurrentProviderName(), IAPProviderName::store);
  // With a provider that is neither the store nor Xsolla, the button has nothing to switch between
  // and must leave the choice alone.
  iap->SetCurrent(IAPProviderName::dummy);
  button->PressButton();
  EXPECT_EQ(iap->CurrentProviderName(), IAPProviderName::dummy);
}

TEST(XsollaProviderStart, IsFalseWithoutAServerOrALoginAndNotReadyBeforeTheInventory) {
  engine::testing::World world;
  platform::testing::XsollaTestServer server;
  std::vector<bool> answers;
  {
    IAPProviderXsolla provider;
    platform::XsollaSdk::Current().config = {};
    provider.Init([&](bool ok) { answers.push_back(ok); });
    // No frame is stepped before this check: with an empty config the answer comes from within
    // Init.
    EXPECT_EQ(answers, std::vector<bool>{false});
  }
  IAPProviderXsolla provider;
  platform::XsollaSdk::Current().config = {server.baseUrl(), server.project, 1};
  server.failLogin = true;
  provider.Init([&](bool ok) { answers.push_back(ok); });
  // The failed login needs a real transfer, so this answer comes later. The count is two because
  // the list still holds the first provider's answer.
  ASSERT_TRUE(engine::testing::StepUntilTransfers(world, [&] { return answers.size() == 2; }));
  EXPECT_FALSE(answers[1]);
  EXPECT_FALSE(provider.IsInitialized());
  // Asking before an inventory has arrived gives false, so callers must not read it as proof that
  // the item is not owned.
  EXPECT_FALSE(provider.IsProductPurchased("no_ads_offer"));
  EXPECT_TRUE(world.Logged("Xsolla ещё не готова к восстановлению покупок"));
}

}  // namespace
}  // namespace tg
