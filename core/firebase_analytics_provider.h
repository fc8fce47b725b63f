// Firebase Analytics: events with string parameters, and purchase reports (none in developer mode).
#pragma once

#include "core/analytics_controller.h"
#include "engine/core/event.h"

namespace platform {
class FirebaseAnalyticsSdk;
}

namespace tg {

class IPurchaseEvents;

class FirebaseAnalyticsProvider final : public IAnalyticsProvider {
 public:
  // Null `purchases` leaves out the purchase subscriptions; null `sdk` picks the Firebase entry of
  // the current AnalyticsSdks.
  explicit FirebaseAnalyticsProvider(IPurchaseEvents* purchases = nullptr,
                                     platform::FirebaseAnalyticsSdk* sdk = nullptr);
  void Init(bool useUserPrivacy, std::function<void()> onComplete) override;
  void UpdatePrivacy() override;
  void SendCustomEvent(const std::string& eventName, const AnalyticsData* data) override;
  void SendProgressEvent(AnalyticsProgressionStatus, int) override {}
  ProviderName GetProviderName() const override { return ProviderName::firebaseAnalytics; }
  void Flush() override {}

 private:
  // Not owned: the SDK has to outlive the provider.
  platform::FirebaseAnalyticsSdk& sdk_;
  // Not owned; the custom purchase handler uses it again to ask for the dollar price.
  IPurchaseEvents* purchases_;
  // Set by Init, and only when purchases_ is not null.
  engine::Subscription storePurchase_, customPurchase_;
  // Watched weakly by the price and start-up callbacks, which do nothing once it has expired.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tg
