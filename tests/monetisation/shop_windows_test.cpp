// The shop's cards: the packs' fixed coin amounts and the store's prices, the ad-free cards that hide
// once owned (the sea-horse one also while its offer is not running), and the purchase window's panels.
#include "monetisation/shop_windows.h"
#include "core/timer_manager.h"
#include "engine/ui/text.h"
#include "monetisation/no_ads_offer_settings.h"
#include "monetisation/shop_settings.h"
#include "tests/monetisation/purchase_fixture.h"
#include "ui/win_storage.h"

namespace tg {
namespace {

class ShopWindowsTest : public testing::PurchaseTest {
 protected:
  // The windows are registered before a test opens one. The store becomes the current provider, so
  // the cards show the fake's prices, a "$" followed by the product id.
  void SetUp() override {
    PurchaseTest::SetUp();
    RegisterShopWindows();
    parts->store->Answer(true);
    parts->xsolla->Answer(false);
    parts->yoomoney->Answer(false);
  }
  engine::GameObject* OpenedShop() {
    OpenShop();
    world.Step(3);
    return engine::GameObject::Find("shopWindow");
  }
  // The card of the product, shown or hidden.
  static engine::GameObject* Card(engine::GameObject* go, InappProductName product) {
    // Walks the tree depth first, from the given object down. A card is known by its object name,
    // which must equal the product's name. Going through the children also reaches hidden cards,
    // which the visibility checks need; null means there is no such card.
    if (go->name() == ToString(product)) return go;
    for (engine::GameObject* child : go->children())
      if (engine::GameObject* found = Card(child, product)) return found;
    return nullptr;
  }
};

// The settings ask for 100 coins, yet the pack stays at 320, both in the lookup and on the card:
// the amount does not follow shopSettings. A product that is no coin pack gives 0.
TEST_F(ShopWindowsTest, ThePacksShowTheirFixedAmountsAndTheStoresPrices) {
  *SettingsController::Current().settings.Field(SettName::shopSettings) = R"({"coinsLow":100})";
  EXPECT_EQ(ShopSettings::GetCoinsAmount(InappProductName::coins_low), 320);
  EXPECT_EQ(ShopSettings::GetCoinsAmount(InappProductName::no_ads_offer), 0);
  engine::GameObject* shop = OpenedShop();
  ASSERT_NE(shop, nullptr);
  auto* low = Card(shop, InappProductName::coins_low)->GetComponent<ShopProduct>();
  EXPECT_EQ(low->amountText->text(), "320");
  EXPECT_EQ(low->priceText->text(), "$coins_low");
}

// The owned row sets only the NoAdsOffer flag and keeps the sea-horse offer running, and still
// both cards must be hidden: owning one ad-free product hides the other too.
TEST_F(ShopWindowsTest, TheAdFreeCardsHideOnceOwnedAndTheSeahorseOneWhileItsOfferIsNotRunning) {
  struct Case {
    const char* name;
    bool owned, offerRunning;
    bool offerShown, seahorseShown;
  };
  const Case cases[] = {{"neither", false, false, true, false},
                        {"the sea-horse offer running", false, true, true, true},
                        {"owned", true, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Wallet().SetValue(WalletItem::NoAdsOffer, c.owned);
    // The timer outlives the window, so an offer started by an earlier row would otherwise still
    // be running in this one.
    hub->TimerManager()->RemoveTimer(NoAdsOfferSettings::SEAHORSE_OFFER_TIMER);
    if (c.offerRunning) NoAdsOfferSettings::GetSettings().ActivateSeahorseOffer();
    engine::GameObject* shop = OpenedShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Card(shop, InappProductName::no_ads_offer)->activeSelf(), c.offerShown);
    EXPECT_EQ(Card(shop, InappProductName::no_ads_seahorse)->activeSelf(), c.seahorseShown);
    shop->GetComponent<ShopWindow>()->Close();
    // Closing takes some frames. The next row looks the window up by name, so the old one has to
    // be gone first or its outdated cards could be found.
    ASSERT_TRUE(world.StepUntil([] { return engine::GameObject::Find("shopWindow") == nullptr; }, 120));
  }
}

// The coin pack belongs to neither panel, so its row shows that Setup hides both and does not fall
// back to one of them.
TEST_F(ShopWindowsTest, ThePurchaseWindowShowsThePanelOfItsProductOnly) {
  for (auto [product, ad, seahorse] : {std::tuple{InappProductName::no_ads_offer, true, false},
                                       {InappProductName::no_ads_seahorse, false, true},
                                       {InappProductName::coins_low, false, false}}) {
    engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::purchaseWindow);
    ASSERT_NE(content, nullptr);
    auto* window = content->GetComponent<PurchaseWindow>();
    window->Setup(product);
    EXPECT_EQ(window->noAdsPanel->activeSelf(), ad);
    EXPECT_EQ(window->seahorseNoAdsPanel->activeSelf(), seahorse);
    // This content was fetched directly and not opened as a window, so the test removes it itself
    // before the next product.
    engine::Destroy(content);
  }
}

}  // namespace
}  // namespace tg
