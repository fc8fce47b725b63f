// The platform store's purchasing package, as a stand-in: it
// registers the products, starts after a delay (or fails, or comes late), gives localized prices,
// shows its own purchase screen, where a person completes, fails or cancels a purchase, and keeps the
// store account's state in a file of its own, so that what was bought survives restarts, a restore
// finds it, and a purchase completed while the game was closed reaches the game at its next start.
//
// Its state file (the store account): persistentDataPath()/store-standin.json, or TG_STORE_FILE.
//   {"owned":["no_ads_offer"],"pending":[{"transactionId":"GPA.1","productId":"coins_mid"}],"next":2}
// A completed transaction stays "pending" until the game answers ProcessPurchase with complete.
//
// The environment sets its behaviour:
//   TG_STORE_INIT_SECONDS  seconds until it starts (0.5 by default)
//   TG_STORE_INIT=fail     it never starts (initialisation failed)
//   TG_STORE_ANSWER=complete|fail|cancel  answers every purchase so, without the screen
//   TG_STORE_ANSWER_SECONDS  how long such an answer takes (0.3 by default)
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class StoreProductType { consumable, nonConsumable };

struct StoreProductDefinition {
  std::string id;
  StoreProductType type = StoreProductType::consumable;
};

struct StoreProduct {
  std::string id;
  std::string storeSpecificId;
  StoreProductType type = StoreProductType::consumable;
  std::string localizedTitle;
  std::string localizedPriceString;
  std::string isoCurrencyCode;
  double localizedPrice = 0;
  bool availableToPurchase = true;
  bool hasReceipt = false;  // a non-consumable the account owns
  std::string receipt;
};

struct StoreTransaction {
  std::string transactionId;
  std::string productId;
};

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};
const char* ToString(PurchaseFailureReason reason);

enum class PurchaseProcessingResult { Complete, Pending };
enum class StoreScreenChoice { complete, fail, cancel };

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(const std::string& reason, const std::string& message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product,
                                                   const StoreTransaction& transaction) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

struct StoreConfig {
  double initSeconds = 0.5;
  bool failInit = false;
  std::optional<StoreScreenChoice> autoAnswer;
  double answerSeconds = 0.3;
  std::string file;  // empty: the default path
  static StoreConfig FromEnvironment();
};

// One store per engine context.
class StorePurchasing {
 public:
  static StorePurchasing& Current();

  void Configure(StoreConfig config) { config_ = std::move(config); }
  const StoreConfig& config() const { return config_; }
  // Starts the package with the listener (which must outlive the context) and the products.
  void Initialize(IStoreListener* listener, std::vector<StoreProductDefinition> products);
  bool IsInitialized() const { return initialized_; }
  bool IsStarting() const { return listener_ != nullptr; }
  const StoreProduct* WithID(const std::string& id) const;
  const std::vector<StoreProduct>& All() const { return products_; }
  // Opens the store's purchase screen for the product; the listener hears the end.
  void InitiatePurchase(const std::string& productId);
  // Reads the account anew: ownership is refreshed; done(true) unless the store has not started.
  void RestoreTransactions(std::function<void(bool)> done);

  // Outside the game: the store completed a purchase for this account while the game was closed (the
  // store app, another device); it reaches the game at its next start. False with `error` for an
  // unknown product id.
  static bool RecordCompletedPurchase(const std::string& file, const std::string& productId,
                                      std::string& error);
  static std::string DefaultFile();
  std::string File() const;

 private:
  struct Account {
    std::vector<std::string> owned;
    std::vector<StoreTransaction> pending;
    int next = 1;
  };
  static Account Read(const std::string& file);
  static void Write(const std::string& file, const Account& account);
  void Started();
  void Finish(StoreScreenChoice choice, const std::string& productId);
  void Deliver(const StoreTransaction& transaction);
  void RefreshReceipts();
  StoreProduct* Find(const std::string& id);

  StoreConfig config_ = StoreConfig::FromEnvironment();
  IStoreListener* listener_ = nullptr;
  bool initialized_ = false;
  bool purchasing_ = false;
  std::vector<StoreProduct> products_;
  Account account_;
};

}  // namespace platform
