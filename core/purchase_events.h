// What the analytics providers and the statistics need of the purchase controller: its completion
// events, the current provider's name and the rouble-to-dollar lookup. The purchase controller
// implements this interface.
#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace tg {

// A purchase completed through one of the alternative payment providers.
struct CustomPurchaseEventArgs {
  std::string price;  // a decimal amount in roubles, invariant culture
  std::string productId;
  std::string transactionId;
  std::string currencyCode;
  std::string seller;
};

// The store package's record of a completed purchase.
struct StorePurchaseRecord {
  std::string productId;
  std::string transactionId;
  std::string receipt;
  std::string localizedTitle;
  std::string isoCurrencyCode;
  double localizedPrice = 0;
};

enum class IAPProviderName { dummy = 0, store = 1, google = 2, xsolla = 3, yoomoney = 4 };

class IPurchaseEvents {
 public:
  virtual ~IPurchaseEvents() = default;
  virtual engine::Event<>& OnPurchaseSuccess() = 0;
  virtual engine::Event<const StorePurchaseRecord&>& OnStorePurchaseCompleted() = 0;
  virtual engine::Event<const CustomPurchaseEventArgs&>& OnCustomPurchaseCompleted() = 0;
  virtual IAPProviderName CurrentProviderName() const = 0;
  // Answers later with the dollar value; on a failure it never answers.
  virtual void GetUSDPriceOfRub(double rub, std::function<void(double usd)> onComplete) = 0;
};

}  // namespace tg
