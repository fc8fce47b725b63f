// Tenjin attribution: purchases, ad revenue and a few marker events; it takes no custom events.
#pragma once

#include "core/analytics_controller.h"
#include "engine/core/event.h"

namespace platform {
class TenjinSdk;
}

namespace tg {

class IPurchaseEvents;
class IWallet;

class TenjinProvider final : public IAnalyticsProvider {
 public:
  // onApplicationPaused: the hub's pause event; the provider reconnects on every resume.
  explicit TenjinProvider(IPurchaseEvents* purchases = nullptr,
                          engine::Event<bool>* onApplicationPaused = nullptr,
                          platform::TenjinSdk* sdk = nullptr);
  void Init(bool useUserPrivacy, std::function<void()> onComplete) override;
  void UpdatePrivacy() override;
  void SendCustomEvent(const std::string&, const AnalyticsData*) override {}
  void SendProgressEvent(AnalyticsProgressionStatus, int) override {}
  ProviderName GetProviderName() const override { return ProviderName::tenjin; }
  void Flush() override {}

  // Only events without data are sent.
  void SendUniqueEvent(const std::string& name, const AnalyticsData* data = nullptr);
  // Every tenth ad view, once each: "tt_10adviews".
  void SendAdViewCounter(const IWallet& wallet);
  void CompletedAndroidPurchase(const std::string& productId, const std::string& currencyCode, int quantity,
                                double unitPrice, const std::string& receipt, const std::string& signature);
  void CompletedIosPurchase(const std::string& productId, const std::string& currencyCode, int quantity,
                            double unitPrice, const std::string& transactionId, const std::string& receipt);

  bool inited = false;

 private:
  void TenjinConnect(std::function<void()> onReady = {});

  platform::TenjinSdk& sdk_;
  IPurchaseEvents* purchases_;
  engine::Event<bool>* onApplicationPaused_;
  engine::Subscription storePurchase_, customPurchase_, pause_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tg
