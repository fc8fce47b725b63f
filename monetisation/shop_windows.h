// The shop and purchase windows: the shop with one card per product, the purchase window of one
// ad-free offer, the two thanks windows and the no-coins window that leads to the shop. Each is a window
// template under "Windows/Wins/" with its CanvasWins id.
#pragma once

#include <functional>

#include "core/analytics_names.h"
#include "core/i_iap_controller.h"
#include "engine/scene/component.h"
#include "ui/win_basic.h"

namespace engine {
class Text;
}

namespace tg {

// The shop's button: the shop when purchases are available, else the no-purchases message.
class ShopButton final : public engine::Component {
 public:
  void OnPressShopButton();
};

// Builds the round shop button in the top-left corner of `canvas`.
engine::GameObject* BuildShopButton(engine::GameObject* canvas);

// A coin pack's card, or an ad-free card (nonConsumable) in the shop.
class ShopProduct final : public engine::Component {
 public:
  InappProductName shopProduct = InappProductName::none;
  bool nonConsumable = false;
  engine::Text* priceText = nullptr;
  engine::Text* amountText = nullptr;

  void UpdateContent();
  void Purchase();
};

// An ad-free offer's card: hidden once owned, the sea-horse one also while its offer is not running.
class ShopProductNonConsumable final : public engine::Component {
 public:
  InappProductName shopProduct = InappProductName::no_ads_offer;
  AnalyticsPlace place = AnalyticsPlace::coinShop;
  engine::Text* priceText = nullptr;
  // The shop's cards hide; the purchase window's panel, opened for its one offer, only shows the price.
  bool hideWhenUnavailable = true;

  void Start() override { UpdateContent(); }
  void UpdateContent();
  void Purchase();
};

class ShopWindow final : public Win_Basic {
 public:
  void Show(Action onComplete) override;
  void UpdateContent();
};

class PurchaseWindow final : public Win_Basic {
 public:
  engine::Ref<engine::GameObject> noAdsPanel;
  engine::Ref<engine::GameObject> seahorseNoAdsPanel;

  void Setup(InappProductName product);
  void HideAllPanels();
};

class ThanksCoinsWindow final : public Win_Basic {
 public:
  struct ProductRoot {
    InappProductName productName = InappProductName::none;
    engine::Ref<engine::GameObject> root;
  };
  InappProductName product = InappProductName::none;
  std::vector<ProductRoot> productRoots;

  void SetProductId(InappProductName productId);
  void Show(Action onComplete) override;

 private:
  void TurnProductRoot(InappProductName productId);
  void UpdateRootContent(ProductRoot& root);
};

class ThanksNoAdWindow final : public Win_Basic {
 public:
  void Show(Action onComplete) override;
};

void RegisterShopWindows();

// The shop button's press: the shop when purchases are available, else the no-purchases message.
void OpenShop();
bool OpenPurchaseWindow(InappProductName product);
// The sea picture of an ad-free offer: the two fish, and the gift for the sea-horse offer.
void OfferPicture(engine::GameObject* box, bool seahorse);
// onClose runs when the window closes; false when no window opened.
bool OpenThanksNoAdWindow(std::function<void()> onClose);
bool OpenThanksCoinsWindow(InappProductName product);

}  // namespace tg
