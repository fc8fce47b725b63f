/*
 * Runs the no-ads offer as two panels on one card, with productId deciding what both purchase
 * buttons buy. Show fills in the captions and opens the ask panel; refusing there leads through
 * ShowGiftWin to the gift panel, changes the product and starts the timed seahorse offer. A
 * purchase goes through Purchaser, whose callbacks may come after the window has gone. Refusal on
 * the gift panel, the corner button, success and failure all end in Finish, which closes the
 * window and then runs the close action.
 */
#include "monetisation/no_ad_offer_window.h"

#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/i_iap_controller.h"
#include "core/proxy.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"
#include "monetisation/no_ads_offer_settings.h"
#include "monetisation/purchase_rules.h"
#include "monetisation/purchaser.h"
#include "ui/sound_manager.h"
#include "ui/ui_build.h"
#include "ui/window_card.h"

namespace tg {

namespace {

void Send(AnalyticsEventName name) {
  if (IAnalyticsController* analytics = GameManager::Instance().AnalyticsController())
    analytics->LogCustomEvent(name);
}

void PlayGotFish() {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::gotFish);
}

// The caption of a purchase button: with the price, when the store gave one.
std::string PriceCaption(const char* key, const std::string& price) {
  // With an empty price the caption falls back to a text that needs none. Otherwise "&X&" in the
  // translated text is replaced: "Buy &X&" with "$2" gives "Buy $2".
  return price.empty() ? Translate("noAdsOfferBuy") : engine::Replace(Translate(key), "&X&", price);
}

void StartSeahorseOffer() {
  // ShowGiftWin and ButtonNo1 both come here in one visit to the window; the check keeps a running
  // offer from being activated again.
  if (!NoAdsOfferSettings::IsSeahorseOfferActive()) NoAdsOfferSettings::GetSettings().ActivateSeahorseOffer();
}

// One panel of the window: its title, its text, a sea picture and its purchase and refusal buttons.
engine::GameObject* OfferPanel(NoAdOfferWindow* window, engine::GameObject* card, const char* name,
                               const char* title, const char* text, bool seahorse, engine::Text*& buyText,
                               void (NoAdOfferWindow::*refuse)()) {
  namespace pal = engine::palette;
  using namespace ui_build;
  engine::GameObject* panel = Cover(name, card);
  Label("Title", panel, title, 390, 60);
  engine::GameObject* sea = Place("Sea", panel, {0.5f, 0.5f}, {0, 130}, {700, 300});
  Picture(sea, "card:0.2", pal::deepTeal);
  Picture(Place("Fish", sea, {0.5f, 0.5f}, {-170, 30}, {260, 165}), "fish", pal::coral);
  Picture(Place(seahorse ? "Gift" : "Fish2", sea, {0.5f, 0.5f}, {170, -10}, {170, 170}),
          seahorse ? "gift" : "fish", seahorse ? engine::Color::white() : pal::gold);
  Picture(Place("Shell", sea, {0.5f, 0}, {0, 50}, {110, 100}), "shell", pal::shellPink);
  engine::Text* body = WrappedText(panel, "Text", -90, 44, {780, 170});
  body->SetText(Translate(text));
  engine::GameObject* buy =
      Button("PurchaseButton", panel, "", -290, Call(window, &NoAdOfferWindow::PurchaseButton));
  buy->transform().SetSizeDelta({760, 160});
  // buyText refers to the window's own pointer. The button is built with an empty caption, and
  // Show writes the text through that pointer once the price is known.
  buyText = buy->GetComponentInChildren<engine::Text>();
  Button(seahorse ? "ButtonNo1" : "ShowGiftWin", panel, "noAdsOfferNo", -470, Call(window, refuse));
  return panel;
}

}  // namespace

void RegisterNoAdOfferWindow() {
  engine::Resources::RegisterTemplate("Windows/Wins/noAdsOfferWindow", [](engine::GameObject& root) {
    engine::GameObject* card = BuildWindowCard(&root, {900, 1160});
    auto* window = root.AddComponent<NoAdOfferWindow>();
    window->scaledRoot = card;
    window->destroyAfterClose = true;
    window->askPanel = OfferPanel(window, card, "AskPanel", "noAdsOfferTitle", "noAdsOfferText", false,
                                  window->purchaseButton1Text, &NoAdOfferWindow::ShowGiftWin);
    window->giftPanel = OfferPanel(window, card, "GiftPanel", "noAdsOfferGiftTitle", "noAdsOfferGiftText",
                                   true, window->purchaseButton2Text, &NoAdOfferWindow::ButtonNo1);
    CornerCloseButton(window, card, "ButtonNo2", ui_build::Call(window, &NoAdOfferWindow::ButtonNo2));
  });
}

void NoAdOfferWindow::Show(Action onComplete) {
  IIAPController* iap = GameManager::Instance().IAPController();
  // Without a controller the price is empty and both captions use the text without a price.
  locPrice = iap ? iap->GetLocalizedPrice(productId) : "";
  if (purchaseButton1Text) purchaseButton1Text->SetText(PriceCaption("noAdsOfferPurchase1", locPrice));
  if (purchaseButton2Text) purchaseButton2Text->SetText(PriceCaption("noAdsOfferPurchase2", locPrice));
  // Both panels cover the same card, so one has to be hidden whenever the other is shown.
  if (engine::GameObject* ask = askPanel.get()) ask->SetActive(true);
  if (engine::GameObject* gift = giftPanel.get()) gift->SetActive(false);
  Win_Basic::Show(std::move(onComplete));
  PlayGotFish();
  Send(AnalyticsEventName::noAdsOfferShow);
}

void NoAdOfferWindow::ShowGiftWin() {
  PlayGotFish();
  if (engine::GameObject* ask = askPanel.get()) ask->SetActive(false);
  if (engine::GameObject* gift = giftPanel.get()) gift->SetActive(true);
  // From here on PurchaseButton buys the seahorse product, since both panels share that method and
  // it reads productId when pressed.
  productId = "no_ads_seahorse";
  Send(AnalyticsEventName::noAdsOfferButtonGift);
  StartSeahorseOffer();
}

void NoAdOfferWindow::ButtonNo1() {
  Send(AnalyticsEventName::noAdsOfferButtonNo1);
  Finish();
  // This touches no member of the window, so it can follow Finish, which has already closed it.
  StartSeahorseOffer();
}

// Closes without starting the seahorse offer. On the gift panel the offer is already started by
// ShowGiftWin, so closing there doesn't stop it.
void NoAdOfferWindow::ButtonNo2() {
  Send(AnalyticsEventName::noAdsOfferButtonNo2);
  Finish();
}

void NoAdOfferWindow::PurchaseButton() {
  // One purchase at a time: while another waits, the press is logged and the window stays open.
  if (Purchaser::IsWaiting()) {
    engine::Log::Info(Purchaser::kWaitingLog);
    return;
  }
  // The id is copied and the window held through a Ref because the callbacks run later, when
  // productId may have changed or the window may be gone.
  const std::string id = productId;
  engine::Ref<NoAdOfferWindow> self(this);
  Purchaser::Purchase([id] {
    if (IIAPController* iap = GameManager::Instance().IAPController()) iap->PurchaseProduct(id);
  })
      .SetOnSuccess([self, id] {
        // The grant must not depend on the window. If it still exists, it grants and closes
        // itself; if not, the package is granted directly and there is nothing left to finish.
        if (NoAdOfferWindow* window = self.get())
          window->PurchaseProduct(id);
        else
          PurchaseRules::SetPurchasedSeahorseNoAds(AnalyticsPlace::noAdsOfferPanel, true);
      })
      .SetOnFail([self] {
        // The message is shown whether or not the window still exists. A failed purchase also
        // closes it, so the close action runs here too.
        PurchaseRules::NetworkErrorMessage("noAdsSeahorseOffer");
        if (NoAdOfferWindow* window = self.get()) window->Finish();
      });
}

void NoAdOfferWindow::PurchaseProduct(const std::string&) {
  // Either product grants the whole sea-horse package.
  PurchaseRules::SetPurchasedSeahorseNoAds(AnalyticsPlace::noAdsOfferPanel, /*showWindow=*/true);
  Finish();
}

void NoAdOfferWindow::Finish() {
  // The action is taken out before Close, so it outlives the window's members and runs at most
  // once even if Finish is entered again. The explicit null is needed because a moved-from
  // std::function has no specified content. No member is touched after Close.
  std::function<void()> action = std::move(closeAction);
  closeAction = nullptr;
  Close();
  if (action) action();
}

}  // namespace tg
