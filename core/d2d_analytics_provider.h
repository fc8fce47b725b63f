// DevToDev: custom events with typed parameters, level-ups and real payments.
#pragma once

#include "core/analytics_controller.h"
#include "engine/core/event.h"

namespace platform {
class DevToDevSdk;
}

namespace tg {

class IPurchaseEvents;

class D2dAnalyticsProvider final : public IAnalyticsProvider {
 public:
  // A null `sdk` picks the DevToDev entry of the current AnalyticsSdks; null `purchases` means no
  // purchase is reported.
  explicit D2dAnalyticsProvider(IPurchaseEvents* purchases = nullptr, platform::DevToDevSdk* sdk = nullptr);
  void Init(bool useUserPrivacy, std::function<void()> onComplete) override;
  void UpdatePrivacy() override {}
  void SendCustomEvent(const std::string& eventName, const AnalyticsData* data) override;
  void SendProgressEvent(AnalyticsProgressionStatus status, int level) override;
  ProviderName GetProviderName() const override { return ProviderName::dev2dev; }
  void Flush() override {}

  // While false, SendCustomEvent drops its events; level-ups and both kinds of purchase report
  // still go out.
  bool sendCustomEvents = true;

 private:
  // Not owned: the SDK object has to outlive the provider.
  platform::DevToDevSdk& sdk_;
  IPurchaseEvents* purchases_;
  engine::Subscription storePurchase_, customPurchase_;
  // A lifetime token: callbacks keep a weak pointer to it, which expires when the provider is
  // destroyed.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// "xsolla_iap" for the Xsolla provider, "yoomoney_iap" otherwise.
std::string CustomPurchaseEventName(const IPurchaseEvents& purchases);

}  // namespace tg
