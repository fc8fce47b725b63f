// The purchase provider of the platform store (platform/store_purchasing.h). It registers
// the five products, answers false when the store has not started within 5 seconds (and true when it
// starts later), shows the store's prices, starts purchases and reports each processed purchase with
// OnStorePurchaseCompleted, then OnPurchaseSuccess. A transaction is reported once: its id is stored
// with the grant in one write, so one the store delivers again after a stop is finished, not granted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "monetisation/iap_controller.h"
#include "platform/store_purchasing.h"

namespace tg {

class IAPProviderDefaultStore final : public IAPProviderBase, public platform::IStoreListener {
 public:
  static constexpr const char* kProcessedTransactions = "StoreProcessedTransactions";

  struct InappProduct {
    std::string name;
    platform::StoreProductType productType;
  };
  static std::vector<InappProduct> GetProductsList();

  IAPProviderDefaultStore();
  ~IAPProviderDefaultStore() override;

  // IIAPProvider
  void Init(std::function<void(bool)> onComplete) override;
  void PurchaseProduct(const std::string& productId) override { BuyProductID(productId); }
  std::string GetLocalizedPrice(const std::string& productId) override;
  bool IsInitialized() const override;
  IAPProviderName GetProvderName() const override { return IAPProviderName::store; }
  bool IsProductPurchased(const std::string& productId) override { return IsProductOwned(productId); }

  // platform::IStoreListener
  void OnInitialized() override;
  void OnInitializeFailed(const std::string& reason, const std::string& message) override;
  platform::PurchaseProcessingResult ProcessPurchase(const platform::StoreProduct& product,
                                                     const platform::StoreTransaction& transaction) override;
  void OnPurchaseFailed(const platform::StoreProduct& product,
                        platform::PurchaseFailureReason reason) override;

  void InitializePurchasing();
  void BuyProductID(const std::string& productId);
  bool IsProductOwned(const std::string& productId);
  // The controller's restore: the store reads the account anew.
  void RestoreTransactions();

 private:
  std::function<void(bool)> onInitializeCompleted_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tg
