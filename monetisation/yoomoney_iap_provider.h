// The Yoomoney provider: sells the products in roubles through the payment-server client
// (monetisation/yoomoney_core.h). It never reports a purchase success: it ends the waiting purchase with
// a failure event, then polls the server's list of paid, undelivered payments, grants what it finds
// through the purchase rules and marks consumable payments delivered. It initialises only when the
// payment server is configured (TG_PAYMENT_SERVER_URL and TG_PAYMENT_SERVER_SALT); otherwise it answers
// its start with false at once.
//
// When marking a payment consumed fails, its id stays in the record of
// consumed payments ("PaymentsStorage"), so the payment is never granted twice; a later answer that
// still lists a recorded payment marks it again (no grant), and a failed mark schedules such a poll, up
// to kConsumeRetries times per payment in a run.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/purchase_events.h"
#include "core/time_out_watcher.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "monetisation/iap_controller.h"
#include "monetisation/yoomoney_core.h"

namespace tg {

class YoomoneyIAPProvider final : public IAPProviderBase {
 public:
  static constexpr double kInitTimeOut = 5;  // real seconds
  static constexpr int kMinCheckSeconds = 5;
  static constexpr int kConsumeRetries = 5;

  YoomoneyIAPProvider();
  explicit YoomoneyIAPProvider(Yoomoney::PaymentServerConfig config);
  ~YoomoneyIAPProvider() override;

  void Init(std::function<void(bool)> onComplete) override;
  void PurchaseProduct(const std::string& productId) override;
  std::string GetLocalizedPrice(const std::string& productId) override;
  bool IsInitialized() const override { return inited_; }
  IAPProviderName GetProvderName() const override { return IAPProviderName::yoomoney; }
  bool IsProductPurchased(const std::string& productId) override;
  bool KnowsPurchases() const override { return readyForRestoring_; }

  // Operations that nothing in the game calls yet.
  void CheckInventory();
  void RestorePurchases();
  bool IsRestored() const { return restored_; }
  bool IsProductOwned(const std::string& productId) const;
  static bool IsProductNonConsume(InappProductName product);
  void RemoveProductFromPossibledList(const std::string& productId);

  // For tests and the developer tools.
  Yoomoney::YoomoneyCore* core() const { return yoomoney_.get(); }
  const std::vector<std::string>& possiblePurchasedProducts() const { return possiblePurchasedProducts_; }
  bool readyForRestoring() const { return readyForRestoring_; }
  bool gettingPlayerInventory() const { return gettingPlayerInventory_; }
  const std::vector<Yoomoney::ShopItemData>& items() const { return items_; }

 private:
  void SetIds();
  void GetInventory();
  void PurchaseItem(const std::string& productId);
  void OnSuccesPurchaseItem(const std::string& itemId, const std::string& paymentId);
  void OnErrorPurchaseItem(const std::string& itemId, const std::string& error);
  void RunCheckingTask(bool immediately);
  void CheckForNewItems();
  std::vector<Yoomoney::InventoryItemData> CheckForNewInventoryItems(
      const std::vector<Yoomoney::InventoryItemData>& answer);
  void AddNewItemsToPlayer(const std::vector<Yoomoney::InventoryItemData>& entries);
  void WorkWithItem(const CustomPurchaseEventArgs& record, const Yoomoney::InventoryItemData& entry);
  CustomPurchaseEventArgs ConvertProduct(const Yoomoney::InventoryItemData& entry) const;
  void ConsumeItem(const Yoomoney::InventoryItemData& entry);
  static InappProductName GetInappProductName(const std::string& productId);
  void OnApplicationPaused(bool paused);
  bool IsCurrent() const;
  std::string DeviceId() const;

  Yoomoney::PaymentServerConfig config_;
  engine::Ref<Yoomoney::YoomoneyCore> yoomoney_;
  std::vector<Yoomoney::ShopItemData> items_;
  std::vector<Yoomoney::InventoryItemData> inventory_;
  std::vector<Yoomoney::InventoryItemData> lastCheckInventoryItems_;
  std::vector<std::string> possiblePurchasedProducts_;
  std::map<std::string, int> consumeRetries_;  // per payment id: failed marks in this run
  bool inited_ = false;
  bool readyForRestoring_ = false;
  bool gettingPlayerInventory_ = false;
  bool restored_ = false;
  engine::Tween checkingTask_;
  TimeOutWatcher initWatcher_;
  engine::Subscription paused_;
  engine::Subscription emailHidden_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tg
