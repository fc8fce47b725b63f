// The Xsolla provider: sells the products through the Xsolla store (platform/xsolla_sdk.h). The player
// logs in silently with the device id; a purchase opens the store's payment page outside the game. It
// never reports a purchase success: it ends the waiting purchase with a failure event when the player
// comes back, then finds paid products in the inventory, consumes the consumable ones and grants them.
// It initialises only when the store server is configured (TG_XSOLLA_URL, TG_XSOLLA_PROJECT_ID).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "monetisation/iap_controller.h"
#include "platform/xsolla_sdk.h"

namespace engine {
class Text;
}

namespace tg {

class IAPProviderXsolla final : public IAPProviderBase {
 public:
  static constexpr int kMinCheckSeconds = 5;
  static constexpr int kPageLimit = 50;

  IAPProviderXsolla();
  ~IAPProviderXsolla() override;

  void Init(std::function<void(bool)> onComplete) override;
  void PurchaseProduct(const std::string& productId) override;
  std::string GetLocalizedPrice(const std::string& productId) override;
  bool IsInitialized() const override { return inited_; }
  IAPProviderName GetProvderName() const override { return IAPProviderName::xsolla; }
  bool IsProductPurchased(const std::string& productId) override;
  bool KnowsPurchases() const override { return readyForRestoring_; }

  // A poll while the first inventory is known (nothing in the game calls it yet).
  void CheckInventory();

  // For tests.
  const std::vector<std::string>& possiblePurchasedProducts() const { return possiblePurchasedProducts_; }
  bool readyForRestoring() const { return readyForRestoring_; }
  const std::vector<platform::XsollaStoreItem>& storeItems() const { return storeItems_; }

 private:
  void Auth(std::function<void()> onSuccess, std::function<void()> onError);
  void OnAuthenticationSuccess(const std::string& token);
  void OnItemsRequestSuccess(const std::vector<platform::XsollaStoreItem>& items);
  void GetInventoryItems();
  void OnApplicationPaused(bool paused);
  void CheckForNewItems();
  void OnGetInventoryItemsSuccess(const std::vector<platform::XsollaInventoryItem>& items);
  bool CheckForNewInventoryItems(const std::vector<platform::XsollaInventoryItem>& items);
  void RunCheckingTask();
  void AddConsumableProductToUser(const std::string& sku);
  void AddNonConsumableProductToUser(const std::string& sku);
  CustomPurchaseEventArgs GetCustomPurchaseEventArgs(const std::string& sku) const;
  void Purchase(InappProductName product);
  void OnOrderCreateSuccess(const platform::XsollaOrder& order);
  void OnErrorOnPurchase(const platform::XsollaError& error);
  void OnError(const platform::XsollaError& error);
  void OnGetInventoryItemsError(const platform::XsollaError& error);
  void ConsumeInventoryItemError(const platform::XsollaError& error);
  const platform::XsollaStoreItem* FindItem(const std::string& sku) const;
  bool RemovePossible(const std::string& sku);
  bool IsCurrent() const;

  std::function<void(bool)> onComplete_;
  std::vector<platform::XsollaStoreItem> storeItems_;
  std::vector<platform::XsollaInventoryItem> inventoryItems_;
  std::vector<platform::XsollaInventoryItem> lastCheckInventoryItems_;
  std::vector<std::string> possiblePurchasedProducts_;
  bool inited_ = false;
  bool readyForRestoring_ = false;
  engine::Tween checkingTask_;
  engine::Subscription paused_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The developer button: shows the current provider and the region-check option, and switches them.
class XsollaButton final : public engine::Component {
 public:
  void OnEnable() override { Refresh(); }
  void PressButton();
  void PressCheckGeoButton();
  void Refresh();

  engine::Text* xsollaButtonText = nullptr;
  engine::Text* geoButtonText = nullptr;
};

}  // namespace tg
