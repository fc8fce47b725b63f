/*
 * Builds the shop, purchase, thanks and no-coins windows in code and drives what they show.
 * RegisterShopWindows ties each builder to a template name; the Open functions then fetch the
 * content, set it up and show its container. Product cards are built with blank prices that
 * UpdateContent fills in, and their buttons go through Buy, which hands the purchase to Purchaser
 * and leaves the grant to PurchaseRules. The grant in turn opens a thanks window from here, so
 * control comes back to this code after a successful purchase.
 */
#include "monetisation/shop_windows.h"

#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/proxy.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "monetisation/email_window.h"
#include "monetisation/no_ads_offer_settings.h"
#include "monetisation/purchase_rules.h"
#include "monetisation/purchaser.h"
#include "monetisation/shop_settings.h"
#include "ui/sound_manager.h"
#include "ui/ui_build.h"
#include "ui/win_storage.h"
#include "ui/window_card.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {

namespace pal = engine::palette;
using namespace ui_build;

IIAPController* Controller() {
  return GameManager::Instance().IAPController();
}

// Asks the provider by product name; without a purchase service the price reads "--".
std::string PriceOf(InappProductName product) {
  IIAPController* iap = Controller();
  return iap ? iap->GetLocalizedPrice(ToString(product)) : "--";
}

void PlaySuccess() {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::success);
}

// Buys the product through the one-at-a-time runner; `grant` runs on success.
void Buy(InappProductName product, const std::string& failPlace, std::function<void()> grant) {
  // A press while another purchase waits is only logged; its grant is dropped, not queued.
  if (Purchaser::IsWaiting()) {
    engine::Log::Info(Purchaser::kWaitingLog);
    return;
  }
  // Captured by value below, because the purchase starts a frame later, when this function's
  // locals no longer exist.
  const std::string id = ToString(product);
  Purchaser::Purchase([id] {
    if (IIAPController* iap = Controller()) iap->PurchaseProduct(id);
  })
      .SetOnSuccess(std::move(grant))
      .SetOnFail([failPlace] { PurchaseRules::NetworkErrorMessage(failPlace); });
}

// Creates the window but does not show it, so callers can set it up first. Content without a T
// component is destroyed and null is returned; `container` is written only on success, so callers
// must check the result before using it.
template <class T>
T* Open(CanvasWins id, WindowContainer** container = nullptr) {
  engine::GameObject* content = WinStorage::GetWindowByName(id);
  T* window = content ? content->GetComponent<T>() : nullptr;
  if (!window) {
    if (content) engine::Destroy(content);
    return nullptr;
  }
  WindowContainer& opened = WindowsManager::instance().CreateWindow(content);
  if (container) *container = &opened;
  return window;
}

// How many coins a pack's picture stacks.
int CoinsDrawn(InappProductName product) {
  // Anything other than the low and middle packs gets three coins, so a new pack would look like
  // the top one until it is given a case.
  return product == InappProductName::coins_low ? 1 : product == InappProductName::coins_mid ? 2 : 3;
}

// A pile of coins in `box`: one, two or three, overlapping.
void CoinPile(engine::GameObject* box, int coins, float size) {
  for (int i = 0; i < coins; ++i) {
    // Centres the pile on the box, with neighbours 0.45 of a coin apart so that they overlap.
    // Three coins of size 96 sit at x = -43.2, 0 and 43.2; two sit at -21.6 and 21.6.
    const float x = (static_cast<float>(i) - static_cast<float>(coins - 1) / 2) * size * 0.45f;
    // Lifts the second coin of a pile: by 17.28 at size 96.
    const float y = (i % 2 == 1) ? size * 0.18f : 0;
    Picture(Place("Coin" + std::to_string(i), box, {0.5f, 0.5f}, {x, y}, {size, size}), "coin",
            engine::Color::white());
  }
}

}  // namespace

// Both offers share the first fish; the second shape is a gift for the sea-horse offer and another
// fish for the plain one.
void OfferPicture(engine::GameObject* box, bool seahorse) {
  Picture(box, "card:0.2", pal::deepTeal);
  Picture(Place("Fish", box, {0.5f, 0.5f}, {-40, 10}, {120, 76}), "fish", pal::coral);
  Picture(Place(seahorse ? "Gift" : "Fish2", box, {0.5f, 0.5f}, {45, -8}, {80, 80}),
          seahorse ? "gift" : "fish", seahorse ? engine::Color::white() : pal::gold);
}

namespace {

// A price button: its caption is the price, shrinking to fit.
engine::Text* PriceButton(engine::GameObject* row, std::function<void()> onClick) {
  engine::GameObject* buy = PictureButton("Purchase", row, {1, 0.5f}, {-175, 0}, {290, 130}, "rounded:0.45",
                                          pal::coral, std::move(onClick));
  engine::GameObject* label = Cover("Label", buy, 18);
  // The caption starts empty and is returned so that the card can keep it as priceText for
  // UpdateContent to fill.
  return Fit(Write(label, "", 50, pal::pearl), 24);
}

// One card of the shop: the picture on the left, the title beside it, the price button on the right.
engine::GameObject* ShopRow(engine::GameObject* card, InappProductName product, float y) {
  engine::GameObject* row = Place(ToString(product), card, {0.5f, 1}, {0, y}, {860, 200});
  Picture(row, "rounded:0.18", pal::deepNavy);
  return row;
}

// An empty key leaves the text blank for the caller to fill, as the coin rows do with their
// amounts; otherwise the key supplies the text.
engine::Text* RowTitle(engine::GameObject* row, const std::string& key, int size, engine::Color color) {
  engine::GameObject* box = Span("Title", row, {0, 0}, {1, 1}, {0, 0.5f}, {230, 0}, {-230 - 330, -30});
  engine::Text* text = key.empty() ? Write(box, "", size, color, true, engine::TextAnchor::MiddleLeft)
                                   : WriteKey(box, key, size, color, true, engine::TextAnchor::MiddleLeft);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  return Fit(text, 26);
}

// Coin packs get ShopProduct cards and the ad-free products get ShopProductNonConsumable cards,
// since only the latter can become unavailable. Amounts and prices stay blank here until
// ShopWindow::Show refreshes the cards.
void BuildShop(engine::GameObject& root) {
  engine::GameObject* card = BuildWindowCard(&root, {960, 1660});
  auto* window = root.AddComponent<ShopWindow>();
  window->scaledRoot = card;
  window->destroyAfterClose = true;
  Label("Title", card, "shopTitle", 720, 64);
  // One running offset serves both loops, 230 per row for rows 200 high: the coin packs land at
  // -400, -630 and -860, the ad-free offers at -1090 and -1320. A further row would move down
  // towards the checkbox and the close button, which have positions of their own.
  float y = -400;
  for (InappProductName product :
       {InappProductName::coins_low, InappProductName::coins_mid, InappProductName::coins_top}) {
    engine::GameObject* row = ShopRow(card, product, y);
    // The component has to exist before the price button, whose click is bound to it.
    auto* item = row->AddComponent<ShopProduct>();
    item->shopProduct = product;
    CoinPile(Place("Coins", row, {0, 0.5f}, {115, 0}, {170, 150}), CoinsDrawn(product), 96);
    item->amountText = RowTitle(row, "", 72, pal::gold);
    item->priceText = PriceButton(row, Call(item, &ShopProduct::Purchase));
    y -= 230;
  }
  for (InappProductName product : {InappProductName::no_ads_offer, InappProductName::no_ads_seahorse}) {
    engine::GameObject* row = ShopRow(card, product, y);
    auto* item = row->AddComponent<ShopProductNonConsumable>();
    item->shopProduct = product;
    // The place travels with the card into the purchase analytics, so a sale from the shop can be
    // told from one made in the purchase window.
    item->place = AnalyticsPlace::coinShop;
    OfferPicture(Place("Sea", row, {0, 0.5f}, {115, 0}, {190, 150}),
                 product == InappProductName::no_ads_seahorse);
    RowTitle(row, product == InappProductName::no_ads_offer ? "shopNoAds" : "shopNoAdsSeahorse", 44,
             pal::pearl);
    item->priceText = PriceButton(row, Call(item, &ShopProductNonConsumable::Purchase));
    y -= 230;
  }
  BuildEmailCheckbox(card, -640);
  CloseButtonOf(window, card, "CloseButton", "close", -745);
  CornerCloseButton(window, card, "ButtonClose");
}

// One panel of the purchase window: the offer's title, picture, text and its price button.
engine::GameObject* OfferPanel(engine::GameObject* card, InappProductName product, const char* name,
                               const char* title, const char* text) {
  // One builder serves both offers; this flag picks the picture and the analytics place, while the
  // caller passes the matching text keys.
  const bool seahorse = product == InappProductName::no_ads_seahorse;
  engine::GameObject* panel = Cover(name, card);
  Label("Title", panel, title, 300, 60);
  OfferPicture(Place("Sea", panel, {0.5f, 0.5f}, {0, 100}, {520, 260}), seahorse);
  WrappedText(panel, "Text", -110, 42, {760, 150})->SetText(Translate(text));
  auto* item = panel->AddComponent<ShopProductNonConsumable>();
  item->shopProduct = product;
  item->place = seahorse ? AnalyticsPlace::noAdsSeahorseOffer : AnalyticsPlace::noAdsOfferPanel;
  // Keeps the panel visible with its price even when the shop would hide the same product.
  // ShopProductNonConsumable::Purchase also reads this flag to decide whether to close the window
  // after a successful purchase.
  item->hideWhenUnavailable = false;
  engine::GameObject* buy =
      Button("Purchase", panel, "", -290, Call(item, &ShopProductNonConsumable::Purchase));
  buy->transform().SetSizeDelta({600, 150});
  // The button is built with an empty caption, which is looked up here so that UpdateContent can
  // write the price into it.
  item->priceText = buy->GetComponentInChildren<engine::Text>();
  return panel;
}

// Both offers are built on the same card, one over the other, so Setup must run before the window
// is shown to leave only the requested panel visible.
void BuildPurchaseWindow(engine::GameObject& root) {
  engine::GameObject* card = BuildWindowCard(&root, {880, 900});
  auto* window = root.AddComponent<PurchaseWindow>();
  window->scaledRoot = card;
  window->destroyAfterClose = true;
  window->noAdsPanel =
      OfferPanel(card, InappProductName::no_ads_offer, "NoAdsPanel", "noAdsOfferTitle", "noAdsOfferText");
  window->seahorseNoAdsPanel = OfferPanel(card, InappProductName::no_ads_seahorse, "SeahorseNoAdsPanel",
                                          "noAdsOfferGiftTitle", "noAdsOfferGiftText");
  CornerCloseButton(window, card, "ButtonClose");
}

void BuildThanksCoins(engine::GameObject& root) {
  engine::GameObject* card = BuildWindowCard(&root, {860, 800});
  auto* window = root.AddComponent<ThanksCoinsWindow>();
  window->scaledRoot = card;
  window->destroyAfterClose = true;
  Label("Title", card, "thanksTitle", 270, 64);
  for (InappProductName product :
       {InappProductName::coins_low, InappProductName::coins_mid, InappProductName::coins_top}) {
    // This root belongs to one pack and hides the function's parameter of the same name. All three
    // overlap on the card until TurnProductRoot leaves just the bought pack's root active.
    engine::GameObject* root = Cover(ToString(product), card);
    CoinPile(Place("Coins", root, {0.5f, 0.5f}, {0, 70}, {360, 200}), CoinsDrawn(product), 150);
    Label("AmountText", root, "", -90, 60)->color = pal::gold;
    // Pairs the product with its root, which is how TurnProductRoot later finds the one to show.
    window->productRoots.push_back({product, root});
  }
  CloseButtonOf(window, card, "CloseButton", "ok", -280);
}

// Used after either ad-free purchase, so the picture is the plain one; the sea-horse gift is
// presented separately, once this window closes.
void BuildThanksNoAd(engine::GameObject& root) {
  engine::GameObject* card = BuildWindowCard(&root, {860, 800});
  auto* window = root.AddComponent<ThanksNoAdWindow>();
  window->scaledRoot = card;
  window->destroyAfterClose = true;
  Label("Title", card, "thanksTitle", 270, 64);
  OfferPicture(Place("Sea", card, {0.5f, 0.5f}, {0, 70}, {420, 200}), false);
  WrappedText(card, "Text", -100, 44, {760, 130})->SetText(Translate("thanksNoAdText"));
  CloseButtonOf(window, card, "CloseButton", "ok", -280);
}

class NoCoinsWindow final : public Win_Basic {
 public:
  // Closes this window first so that the shop does not open on top of it. OpenShop may show the
  // no-purchases message instead of the shop.
  void ToShop() {
    Close();
    OpenShop();
  }
};

void BuildNoCoins(engine::GameObject& root) {
  engine::GameObject* card = BuildWindowCard(&root, {860, 900});
  auto* window = root.AddComponent<NoCoinsWindow>();
  window->scaledRoot = card;
  window->destroyAfterClose = true;
  Label("Title", card, "noCoinsTitle", 320, 64);
  engine::GameObject* sea = Place("Sea", card, {0.5f, 0.5f}, {0, 120}, {520, 220});
  Picture(sea, "card:0.2", pal::deepTeal);
  CoinPile(Place("Coins", sea, {0.5f, 0.5f}, {0, 0}, {300, 180}), 3, 130);
  WrappedText(card, "Text", -70, 44, {760, 130})->SetText(Translate("noCoinsText"));
  engine::GameObject* shop =
      Button("ToShop", card, "noCoinsToShop", -240, Call(window, &NoCoinsWindow::ToShop));
  shop->transform().SetSizeDelta({600, 150});
  CornerCloseButton(window, card, "ButtonClose");
}

}  // namespace

// A consumable card shows its coin amount. A card marked nonConsumable switches itself off once
// the ad-free flag is set, whichever of the two offers set it.
void ShopProduct::UpdateContent() {
  if (!nonConsumable) {
    if (amountText) amountText->SetText(std::to_string(ShopSettings::GetCoinsAmount(shopProduct)));
  } else if ((shopProduct == InappProductName::no_ads_offer ||
              shopProduct == InappProductName::no_ads_seahorse) &&
             PurchaseRules::IsNoAdsOffer()) {
    gameObject()->SetActive(false);
  }
  if (priceText) priceText->SetText(PriceOf(shopProduct));
}

// The product is copied so that the grant does not need this row, which may be gone by the time
// the provider answers.
void ShopProduct::Purchase() {
  const InappProductName product = shopProduct;
  Buy(product, "coinShop", [product] {
    PurchaseRules::SetPurchasedCoins(AnalyticsPlace::coinShop, product, /*showWindow=*/true);
  });
}

// Owning either ad-free product hides both offers; the sea-horse one is also hidden when its timer
// is not running. For example, with no ads bought and the sea-horse time over, the shop drops that
// row and keeps the plain offer.
void ShopProductNonConsumable::UpdateContent() {
  const bool hidden = PurchaseRules::IsNoAdsOffer() || (shopProduct == InappProductName::no_ads_seahorse &&
                                                        !NoAdsOfferSettings::IsSeahorseOfferActive());
  // Only cards that may hide stop here. A purchase window panel goes on to the price even when the
  // offer counts as unavailable.
  if (hidden && hideWhenUnavailable) {
    gameObject()->SetActive(false);
    return;
  }
  if (priceText) priceText->SetText(PriceOf(shopProduct));
}

void ShopProductNonConsumable::Purchase() {
  const InappProductName product = shopProduct;
  const AnalyticsPlace at = place;
  // The player can close the window before the provider answers, so the card is reached through
  // this reference and checked again. Product and place are copied, because the grant must go
  // through without the card.
  engine::Ref<ShopProductNonConsumable> self(this);
  Buy(product, std::string(ToString(at)), [product, at, self] {
    if (product == InappProductName::no_ads_seahorse)
      PurchaseRules::SetPurchasedSeahorseNoAds(at, /*showWindow=*/true);
    else
      PurchaseRules::SetPurchasedNoAds(std::string(ToString(at)), /*showWindow=*/true);
    ShopProductNonConsumable* card = self.get();
    if (!card) return;
    // Runs after the grant has set the ad-free flag, so a shop row hides itself at this point.
    card->UpdateContent();
    // The purchase window holds only this offer: it has done its work.
    if (!card->hideWhenUnavailable)
      if (auto* window = card->GetComponentInParent<PurchaseWindow>()) window->Close();
  });
}

// Refreshes before the base class shows the window, so the player does not see the blank captions
// left by the builder.
void ShopWindow::Show(Action onComplete) {
  UpdateContent();
  Win_Basic::Show(std::move(onComplete));
}

// The two card types are collected separately, so a new kind of card needs its own loop here.
void ShopWindow::UpdateContent() {
  for (ShopProduct* product : gameObject()->GetComponentsInChildren<ShopProduct>()) product->UpdateContent();
  for (auto* product : gameObject()->GetComponentsInChildren<ShopProductNonConsumable>())
    product->UpdateContent();
}

void PurchaseWindow::HideAllPanels() {
  if (engine::GameObject* p = noAdsPanel.get()) p->SetActive(false);
  if (engine::GameObject* p = seahorseNoAdsPanel.get()) p->SetActive(false);
}

// Hides both panels before turning one on, so a second call with another product cannot leave two
// visible. A product that is neither ad-free offer leaves both hidden.
void PurchaseWindow::Setup(InappProductName product) {
  HideAllPanels();
  engine::GameObject* shown = product == InappProductName::no_ads_offer      ? noAdsPanel.get()
                              : product == InappProductName::no_ads_seahorse ? seahorseNoAdsPanel.get()
                                                                             : nullptr;
  if (!shown) return;
  shown->SetActive(true);
  // The price caption was built empty; this call fills it for the panel being shown.
  if (auto* card = shown->GetComponent<ShopProductNonConsumable>()) card->UpdateContent();
}

void ThanksCoinsWindow::SetProductId(InappProductName productId) {
  product = productId;
  TurnProductRoot(productId);
}

// For coins_mid the low and top roots are switched off, and the middle one is switched on and
// given its amount text. A root that no longer exists is skipped.
void ThanksCoinsWindow::TurnProductRoot(InappProductName productId) {
  for (ProductRoot& root : productRoots) {
    engine::GameObject* go = root.root.get();
    if (!go) continue;
    go->SetActive(root.productName == productId);
    if (root.productName == productId) UpdateRootContent(root);
  }
}

void ThanksCoinsWindow::UpdateRootContent(ProductRoot& root) {
  // The pile under this root is made of pictures, so the text found is the amount label; another
  // text added ahead of it would receive the amount instead.
  engine::GameObject* go = root.root.get();
  // The window is set up before its show, while it is still inactive.
  if (auto* text = go ? go->GetComponentInChildren<engine::Text>(/*includeInactive=*/true) : nullptr)
    text->SetText(
        engine::Format("{0} {1}", ShopSettings::GetCoinsAmount(root.productName), Translate("shopCoins")));
}

// The success sound belongs to the showing, not to the grant, so a purchase granted without a
// window is silent here.
void ThanksCoinsWindow::Show(Action onComplete) {
  Win_Basic::Show(std::move(onComplete));
  PlaySuccess();
}

void ThanksNoAdWindow::Show(Action onComplete) {
  Win_Basic::Show(std::move(onComplete));
  PlaySuccess();
}

void ShopButton::OnPressShopButton() {
  OpenShop();
}

engine::GameObject* BuildShopButton(engine::GameObject* canvas) {
  // Built with an empty click handler, because the ShopButton component that handles the click can
  // only be added once the button object exists; Clickable connects the two afterwards.
  engine::GameObject* button =
      PictureButton("ShopButton", canvas, {0, 1}, {130, -170}, {170, 170}, "orb", pal::teal, {});
  auto* shop = button->AddComponent<ShopButton>();
  Clickable(button, Call(shop, &ShopButton::OnPressShopButton));
  Picture(Place("Coin", button, {0.5f, 0.5f}, {0, 8}, {100, 100}), "coin", engine::Color::white());
  engine::GameObject* caption = Place("Label", button, {0.5f, 0}, {0, -30}, {240, 60});
  Fit(WriteKey(caption, "shopTitle", 40, pal::pearl), 24);
  return button;
}

// The builders become templates whose last path part is the window's name. A new window needs an
// entry here as well as its builder, and the component its builder adds must be the type that Open
// asks for.
void RegisterShopWindows() {
  engine::Resources::RegisterTemplate("Windows/Wins/shopWindow", BuildShop);
  engine::Resources::RegisterTemplate("Windows/Wins/purchaseWindow", BuildPurchaseWindow);
  engine::Resources::RegisterTemplate("Windows/Wins/thanksCoinsWindow", BuildThanksCoins);
  engine::Resources::RegisterTemplate("Windows/Wins/thanksNoAdWindow", BuildThanksNoAd);
  engine::Resources::RegisterTemplate("Windows/Wins/noCoinsWindow", BuildNoCoins);
  RegisterEmailWindow();
}

// Checks for a usable provider first, so the shop does not open with products nobody can sell; the
// player gets a message instead.
void OpenShop() {
  if (!PurchaseRules::IsIAP()) {
    engine::Log::Info("Сервис покупок не инициализирован.");
    PurchaseRules::ShowNoIAPMessage();
    return;
  }
  WindowContainer* container = nullptr;
  // No setup call is needed in between, because ShopWindow::Show fills in the cards itself.
  if (Open<ShopWindow>(CanvasWins::shopWindow, &container)) container->Show();
}

// Setup comes before Show, so the window appears with the right panel and price. False means that
// nothing was shown, which ShowPurchaseWindow logs.
bool OpenPurchaseWindow(InappProductName product) {
  WindowContainer* container = nullptr;
  PurchaseWindow* window = Open<PurchaseWindow>(CanvasWins::purchaseWindow, &container);
  if (!window) return false;
  window->Setup(product);
  container->Show();
  return true;
}

// Returns true once the window is shown with onClose attached to its hiding. False means onClose
// was neither kept nor run, so the caller must do that work itself, as SetPurchasedSeahorseNoAds
// does with the gift. An empty onClose is allowed and leaves the container's hide handler alone.
bool OpenThanksNoAdWindow(std::function<void()> onClose) {
  WindowContainer* container = nullptr;
  if (!Open<ThanksNoAdWindow>(CanvasWins::thanksNoAdWindow, &container)) return false;
  if (onClose) container->SetOnHideWindow(std::move(onClose));
  // A grant can come during a scene change (a purchase delivered at start-up): the thanks stay.
  container->SetKeepAcrossScenes(true).Show();
  return true;
}

// Takes no close callback, because SetPurchasedCoins has already added the coins before it opens
// this window. A false result therefore costs the player only the thanks.
bool OpenThanksCoinsWindow(InappProductName product) {
  WindowContainer* container = nullptr;
  ThanksCoinsWindow* window = Open<ThanksCoinsWindow>(CanvasWins::thanksCoinsWindow, &container);
  if (!window) return false;
  // Must come before Show: until the product is set, the three pack roots built on the card are
  // all active.
  window->SetProductId(product);
  container->SetKeepAcrossScenes(true).Show();
  return true;
}

}  // namespace tg
