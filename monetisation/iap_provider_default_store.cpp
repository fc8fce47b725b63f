/*
 * Connects the purchase controller to the platform store: registers the product list, asks for
 * purchases and turns the store's callbacks into the provider's events. Init starts the store, and
 * the answer comes from OnInitialized or from a five-second timer. A purchase goes out through
 * BuyProductID and comes back later through ProcessPurchase or OnPurchaseFailed, so no result is
 * returned to the caller. ProcessPurchase keeps the ids of handled transactions in PlayerPrefs,
 * which makes a repeated delivery harmless.
 */
#include "monetisation/iap_provider_default_store.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/json/record.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tween.h"

namespace tg {

namespace {

platform::StorePurchasing& Store() {
  return platform::StorePurchasing::Current();
}

void MyDebug(const std::string& line) {
  engine::Log::Info(line);
}

struct Processed {
  std::vector<std::string> transactions;
  TG_RECORD(transactions)
};

// With nothing saved yet the list is empty, so each transaction counts as new.
Processed ReadProcessed() {
  Processed p;
  const std::string text =
      engine::PlayerPrefs::GetString(IAPProviderDefaultStore::kProcessedTransactions, "");
  if (!text.empty()) (void)engine::FromJsonOverwrite(text, p);
  return p;
}

}  // namespace

// The names are the ids the store is given and later asked for with WithID. A consumable can be
// bought again; a non-consumable is owned once, which IsProductOwned reads from its receipt.
std::vector<IAPProviderDefaultStore::InappProduct> IAPProviderDefaultStore::GetProductsList() {
  using T = platform::StoreProductType;
  return {{"no_ads_offer", T::nonConsumable},
          {"no_ads_seahorse", T::nonConsumable},
          {"coins_low", T::consumable},
          {"coins_mid", T::consumable},
          {"coins_top", T::consumable}};
}

IAPProviderDefaultStore::IAPProviderDefaultStore() = default;
IAPProviderDefaultStore::~IAPProviderDefaultStore() {
  *alive_ = false;
}

void IAPProviderDefaultStore::Init(std::function<void(bool)> onComplete) {
  // Stored before the store starts, because OnInitialized and the timer both answer through it.
  onInitializeCompleted_ = std::move(onComplete);
  if (!Store().IsInitialized()) InitializePurchasing();
}

bool IAPProviderDefaultStore::IsInitialized() const {
  return Store().IsInitialized();
}

void IAPProviderDefaultStore::InitializePurchasing() {
  // A second call while the store is starting neither registers the listener again nor sets a
  // second timer.
  if (Store().IsInitialized() || Store().IsStarting()) return;
  std::vector<platform::StoreProductDefinition> products;
  for (const InappProduct& p : GetProductsList()) products.push_back({p.name, p.productType});
  MyDebug("Starting Initialized...");
  Store().Initialize(this, std::move(products));
  std::weak_ptr<bool> alive = alive_;
  // The timer does not cancel the start. If the store comes up after 8 seconds, the controller
  // hears false at 5 and true at 8. The weak reference expires with the provider, so a late timer
  // never touches a destroyed object.
  engine::Tween::DelayedCall(
      5,
      [this, alive] {
        if (alive.expired() || IsInitialized()) return;
        MyDebug("IAP initialization timeout...");
        if (onInitializeCompleted_) onInitializeCompleted_(false);
      },
      /*unscaled=*/true);
}

void IAPProviderDefaultStore::OnInitialized() {
  MyDebug("OnInitialized: PASS");
  if (onInitializeCompleted_) onInitializeCompleted_(true);
}

void IAPProviderDefaultStore::OnInitializeFailed(const std::string& reason, const std::string& message) {
  engine::Log::Error(engine::Format("IAP OnInitializeFailed:{0}, {1}", reason, message));
}

// Gives "---" when the store has not started, does not know the id or has no price text for it.
std::string IAPProviderDefaultStore::GetLocalizedPrice(const std::string& productId) {
  const platform::StoreProduct* product = Store().IsInitialized() ? Store().WithID(productId) : nullptr;
  return product && !product->localizedPriceString.empty() ? product->localizedPriceString : "---";
}

// Both refusals raise the fail event at once, so a waiting purchase is not left without an answer.
void IAPProviderDefaultStore::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    MyDebug("BuyProductID FAIL. Not initialized.");
    onPurchaseFail_();
    return;
  }
  const platform::StoreProduct* product = Store().WithID(productId);
  if (!product || !product->availableToPurchase) {
    MyDebug(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    onPurchaseFail_();
    return;
  }
  MyDebug("Purchasing product:" + product->id);
  Store().InitiatePurchase(product->id);
}

platform::PurchaseProcessingResult IAPProviderDefaultStore::ProcessPurchase(
    const platform::StoreProduct& product, const platform::StoreTransaction& transaction) {
  Processed processed = ReadProcessed();
  auto& ids = processed.transactions;
  if (std::find(ids.begin(), ids.end(), transaction.transactionId) != ids.end()) {
    // Granted before a stop kept the store from hearing "complete": finish it, grant nothing.
    MyDebug("ProcessPurchase: " + product.id + " (" + transaction.transactionId + ") уже выдана");
    return platform::PurchaseProcessingResult::Complete;
  }
  StorePurchaseRecord record{product.id,
                             transaction.transactionId,
                             product.receipt.empty() ? "{\"Store\":\"StandIn\",\"TransactionID\":\"" +
                                                           transaction.transactionId + "\"}"
                                                     : product.receipt,
                             product.localizedTitle,
                             product.isoCurrencyCode,
                             product.localizedPrice};
  {
    // The grant that the events bring and the record of this transaction: one write.
    engine::PrefsBatch batch;
    // The id is saved before the events run but inside the same batch, and the batch ends before
    // Complete is returned.
    ids.push_back(transaction.transactionId);
    engine::PlayerPrefs::SetString(kProcessedTransactions, engine::ToJson(processed));
    // The record must go first: the controller holds it until the success event, which carries no
    // data of its own.
    onStore_(record);
    onPurchaseSuccess_();
  }
  MyDebug("ProcessPurchase: " + product.id);
  return platform::PurchaseProcessingResult::Complete;
}

void IAPProviderDefaultStore::OnPurchaseFailed(const platform::StoreProduct& product,
                                               platform::PurchaseFailureReason reason) {
  MyDebug(engine::Format("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}",
                         product.storeSpecificId, platform::ToString(reason)));
  // The event has no arguments, so the product and the reason reach only the log.
  onPurchaseFail_();
}

// False also covers a store that has not started, so it does not prove that the player lacks the
// product.
bool IAPProviderDefaultStore::IsProductOwned(const std::string& productId) {
  MyDebug("Проверка покупки продукта:" + productId);
  const platform::StoreProduct* product = Store().IsInitialized() ? Store().WithID(productId) : nullptr;
  if (!product || !product->hasReceipt) {
    MyDebug("The product [" + productId + "] is null or has no receipt");
    return false;
  }
  return true;
}

void IAPProviderDefaultStore::RestoreTransactions() {
  Store().RestoreTransactions(
      [](bool ok) { MyDebug(ok ? "Restore purchases succeeded." : "Restore purchases failed."); });
}

}  // namespace tg
