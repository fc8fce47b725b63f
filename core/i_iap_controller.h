// The purchase controller and its providers as every layer sees them: the provider
// interface that each purchase backend implements, the products, and the controller's operations and
// events. The controller (monetisation/iap_controller.h) is made by the hub, which adds the providers
// in the order dummy, store, Xsolla, Yoomoney (GameParts::AddIAPProviders) before Init.
//
// A provider:
// - answers Init once through onComplete (true when it can sell); a late second answer (a time-out's
//   false, then a success) is allowed and the controller counts each provider once;
// - raises OnPurchaseSuccess only for a store purchase, after OnStorePurchaseCompleted with its
//   record; every other end of a purchase attempt raises OnPurchaseFail;
// - a provider that grants products itself (the payment-server ones) calls the grant rules
//   (monetisation/purchase_rules.h), raises the controller's OnCustomPurchaseCompleted, and asks the
//   controller's RestorePurchases(this) when its inventory first arrives.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/purchase_events.h"
#include "engine/core/event.h"

namespace tg {

// The product id that every provider and the store use is the value's name; the values are 0 to 5.
enum class InappProductName { none, no_ads_offer, coins_low, coins_mid, coins_top, no_ads_seahorse };

std::string ToString(InappProductName product);
// The product of a product id; none for an unknown id.
InappProductName InappProductFromId(std::string_view productId);
bool IsConsumable(InappProductName product);  // the three coin packs
// The name logs and analytics show for a provider: "dummy", "defaultStore", "google", "xsolla", "yoomoney".
const char* ProviderNameText(IAPProviderName name);

class IIAPProvider {
 public:
  virtual ~IIAPProvider() = default;
  // Starts the provider; onComplete(true) when it can sell. May answer at once, late, or twice.
  virtual void Init(std::function<void(bool)> onComplete) = 0;
  // Starts a purchase; it ends with one OnPurchaseSuccess or OnPurchaseFail.
  virtual void PurchaseProduct(const std::string& productId) = 0;
  // The price text to show; "--" (the dummy) or "---" (no such product) when there is none.
  virtual std::string GetLocalizedPrice(const std::string& productId) = 0;
  virtual engine::Event<>& OnPurchaseSuccess() = 0;
  virtual engine::Event<>& OnPurchaseFail() = 0;
  virtual engine::Event<const StorePurchaseRecord&>& OnStorePurchaseCompleted() = 0;
  virtual bool IsInitialized() const = 0;
  virtual IAPProviderName GetProvderName() const = 0;
  // Whether the player owns the non-consumable product.
  virtual bool IsProductPurchased(const std::string& productId) = 0;
  // Whether IsProductPurchased is an answer about the player's purchases: false while the provider
  // does not know them yet (its inventory has not arrived). Only a known "not owned" clears a flag.
  virtual bool KnowsPurchases() const { return IsInitialized(); }
};

class IIAPController : public IPurchaseEvents {
 public:
  virtual void Init() = 0;
  virtual void AddProvider(std::unique_ptr<IIAPProvider> provider) = 0;
  // True when some provider is initialized (the dummy always is).
  virtual bool IsInitialized() const = 0;
  virtual std::string GetLocalizedPrice(const std::string& productId) = 0;
  // Buys through the current provider; the handlers subscribed to the controller's three purchase
  // events at this moment hear this purchase's end (a later subscriber does not).
  virtual void PurchaseProduct(const std::string& productId) = 0;
  virtual void SetCurrent(IAPProviderName name) = 0;
  // The current provider, falling back to the dummy when neither it nor the store can sell; null
  // before the first choice while the store is initialized.
  virtual IIAPProvider* GetCurrent() = 0;
  virtual IIAPProvider* GetProviderByName(IAPProviderName name) = 0;
  // Sets the ad-free flags for what the provider reports as owned; clears a flag only when the
  // provider knows the player's purchases and answers that the item is not owned.
  virtual void RestorePurchases(IIAPProvider* provider) = 0;
  // Ends the purchase that PurchaseProduct began: its handlers no longer hear the provider.
  virtual void CleanEvents() = 0;
  // The options panel's restore button: RestorePurchases(GetCurrent()).
  virtual void RestorePurchasesForIOS() = 0;
  // Whether RestorePurchasesForIOS reaches a provider that can give purchases back.
  virtual bool CanRestorePurchases() const { return false; }
  virtual engine::Event<>& OnPurchaseFail() = 0;
  virtual engine::Event<bool>& OnInitializeCompleted() = 0;
};

}  // namespace tg
