// The no-ads offer window: the plain offer, then, on a refusal, the seahorse gift offer. Every way out
// runs the close action that ShowNoAdsOffer sets.
#pragma once

#include <functional>
#include <string>

#include "ui/win_basic.h"

namespace engine {
class Text;
}

namespace tg {

class NoAdOfferWindow final : public Win_Basic {
 public:
  engine::Ref<engine::GameObject> askPanel;
  engine::Ref<engine::GameObject> giftPanel;
  std::string productId = "no_ads_offer";
  std::string locPrice;
  engine::Text* purchaseButton1Text = nullptr;
  engine::Text* purchaseButton2Text = nullptr;
  std::function<void()> closeAction;

  void Show(Action onComplete) override;
  void PurchaseButton();
  void ButtonNo1();
  void ButtonNo2();
  void ShowGiftWin();
  // Grants what was bought and closes the window.
  void PurchaseProduct(const std::string& productId);

 private:
  void Finish();
};

void RegisterNoAdOfferWindow();

}  // namespace tg
