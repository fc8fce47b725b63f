// The purchase controller: starts every provider, chooses the current one (the store, or
// the alternative provider for the regions that "iapSettings" lists), forwards prices and purchases to
// it, restores the ad-free products and raises the purchase events.
//
// Providers are registered by the hub, once, before Init: GameParts::AddIAPProviders adds
// IAPDummy, IAPProviderDefaultStore, then the Xsolla and Yoomoney providers. A provider reaches the
// controller through GameManager::Instance().IAPController().
//
// Choices of this controller:
// - Each provider's answer to Init is counted once; the choice runs when the last provider answers
//   first, and runs again when a provider answers again (a late success after a time-out's false).
// - A store purchase that no waiting purchase claims (one completed while the game was closed, or
//   reported for another product than the one being bought) is delivered through the grant rules
//   (PurchaseRules::DeliverPurchase); a purchase that a waiting Purchaser claims is granted by the
//   Purchaser's caller only.
// - The start-up does not reset the ad-free flags; RestorePurchases clears one only when the provider
//   that sold it answers, knowing the player's purchases, that it is not owned.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/i_iap_controller.h"
#include "engine/core/event.h"

namespace tg {

class IAPController final : public IIAPController {
 public:
  // Asks the player's region; answers the two-letter country code, or "" when it is unknown.
  using RegionLookup = std::function<void(std::function<void(const std::string& countryCode)>)>;
  // Grants a store purchase that no waiting purchase claims.
  using Delivery = std::function<void(InappProductName product, const StorePurchaseRecord& record)>;

  IAPController();
  ~IAPController() override;

  // IIAPController
  void Init() override;
  void AddProvider(std::unique_ptr<IIAPProvider> provider) override;
  bool IsInitialized() const override;
  std::string GetLocalizedPrice(const std::string& productId) override;
  void PurchaseProduct(const std::string& productId) override;
  void SetCurrent(IAPProviderName name) override;
  IIAPProvider* GetCurrent() override;
  IIAPProvider* GetProviderByName(IAPProviderName name) override;
  void RestorePurchases(IIAPProvider* provider) override;
  void CleanEvents() override;
  void RestorePurchasesForIOS() override;
  bool CanRestorePurchases() const override;
  engine::Event<>& OnPurchaseSuccess() override { return onPurchaseSuccess_; }
  engine::Event<>& OnPurchaseFail() override { return onPurchaseFail_; }
  engine::Event<const StorePurchaseRecord&>& OnStorePurchaseCompleted() override { return onStore_; }
  engine::Event<const CustomPurchaseEventArgs&>& OnCustomPurchaseCompleted() override { return onCustom_; }
  engine::Event<bool>& OnInitializeCompleted() override { return onInitializeCompleted_; }
  IAPProviderName CurrentProviderName() const override;
  // No currency service is reachable from here: the lookup is logged and never answers.
  void GetUSDPriceOfRub(double rub, std::function<void(double usd)> onComplete) override;

  // The hub's region lookup (GeoLoc); without one the region is unknown and the store stays current.
  void SetRegionLookup(RegionLookup lookup) { regionLookup_ = std::move(lookup); }
  // What grants an unclaimed store purchase; PurchaseRules::DeliverPurchase unless set.
  void SetDelivery(Delivery delivery) { delivery_ = std::move(delivery); }
  // Whether a purchase begun by PurchaseProduct is waiting for its provider's answer.
  bool PurchaseInProgress() const { return armed_.has_value(); }
  const std::vector<std::unique_ptr<IIAPProvider>>& Providers() const { return providers_; }

 private:
  struct Armed {
    IIAPProvider* provider = nullptr;
    std::string productId;
    engine::Event<>::Fn onSuccess;
    engine::Event<>::Fn onFail;
    engine::Event<const StorePurchaseRecord&>::Fn onStore;
    std::optional<StorePurchaseRecord> record;  // the store's record of this purchase, once it came
  };

  void StartProvider(size_t index);
  void OnProviderAnswer(size_t index, bool success);
  void ChooseProvider();
  void CheckGeoAndSetStoreIfExists(std::function<void()> onComplete);
  void SetFinalStepOfInitilization();
  void ListenTo(IIAPProvider& provider);
  void ProviderStoreRecord(IIAPProvider* provider, const StorePurchaseRecord& record);
  void ProviderSuccess(IIAPProvider* provider);
  void ProviderFail(IIAPProvider* provider);
  bool Claims(IIAPProvider* provider, const std::string& productId) const;
  void Deliver(const StorePurchaseRecord& record);

  std::vector<std::unique_ptr<IIAPProvider>> providers_;
  std::vector<engine::Subscription> providerEvents_;
  IIAPProvider* current_ = nullptr;
  std::vector<bool> answered_;          // per provider: its first answer has come
  size_t providerResponceCounter_ = 0;  // providers that have answered, each counted once
  bool chosen_ = false;                 // the choice has run once
  bool initStarted_ = false;
  std::optional<Armed> armed_;
  // Store records that came while no purchase claimed them, waiting for their provider's success.
  std::vector<std::pair<IIAPProvider*, StorePurchaseRecord>> unclaimed_;
  RegionLookup regionLookup_;
  Delivery delivery_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  engine::Event<> onPurchaseSuccess_;
  engine::Event<> onPurchaseFail_;
  engine::Event<bool> onInitializeCompleted_;
  engine::Event<const StorePurchaseRecord&> onStore_;
  engine::Event<const CustomPurchaseEventArgs&> onCustom_;
};

// A provider that keeps the four callback lists of the interface; the providers derive from it.
class IAPProviderBase : public IIAPProvider {
 public:
  engine::Event<>& OnPurchaseSuccess() override { return onPurchaseSuccess_; }
  engine::Event<>& OnPurchaseFail() override { return onPurchaseFail_; }
  engine::Event<const StorePurchaseRecord&>& OnStorePurchaseCompleted() override { return onStore_; }

 protected:
  engine::Event<> onPurchaseSuccess_;
  engine::Event<> onPurchaseFail_;
  engine::Event<const StorePurchaseRecord&> onStore_;
};

// The provider of last resort: always initialized, sells nothing. A purchase shows the no-purchases message
// and fails.
class IAPDummy final : public IAPProviderBase {
 public:
  void Init(std::function<void(bool)> onComplete) override {
    if (onComplete) onComplete(true);
  }
  void PurchaseProduct(const std::string& productId) override;
  std::string GetLocalizedPrice(const std::string&) override { return "--"; }
  bool IsInitialized() const override { return true; }
  IAPProviderName GetProvderName() const override { return IAPProviderName::dummy; }
  bool IsProductPurchased(const std::string&) override { return false; }
  bool KnowsPurchases() const override { return false; }
};

// The place of a provider whose service is not configured in this build: it answers its start with
// false and sells nothing. The Xsolla and Yoomoney providers replace it.
class UnconfiguredIAPProvider final : public IAPProviderBase {
 public:
  explicit UnconfiguredIAPProvider(IAPProviderName name) : name_(name) {}
  void Init(std::function<void(bool)> onComplete) override;
  void PurchaseProduct(const std::string&) override { onPurchaseFail_(); }
  std::string GetLocalizedPrice(const std::string&) override { return "---"; }
  bool IsInitialized() const override { return false; }
  IAPProviderName GetProvderName() const override { return name_; }
  bool IsProductPurchased(const std::string&) override { return false; }

 private:
  IAPProviderName name_;
};

}  // namespace tg
