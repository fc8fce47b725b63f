// The engine vendor's analytics.
#pragma once

#include "core/analytics_controller.h"

namespace platform {
class EngineAnalyticsSdk;
}

namespace tg {

class EngineAnalyticsProvider final : public IAnalyticsProvider {
 public:
  // Null picks the engine analytics entry of the current AnalyticsSdks.
  explicit EngineAnalyticsProvider(platform::EngineAnalyticsSdk* sdk = nullptr);
  void Init(bool useUserPrivacy, std::function<void()> onComplete) override;
  void UpdatePrivacy() override;
  void SendCustomEvent(const std::string& eventName, const AnalyticsData* data) override;
  // Level progress is not reported through this provider.
  void SendProgressEvent(AnalyticsProgressionStatus, int) override {}
  ProviderName GetProviderName() const override { return ProviderName::engineAnalytics; }
  void Flush() override;

 private:
  // Not owned: it has to outlive the provider.
  platform::EngineAnalyticsSdk& sdk_;
  // Expires with the provider, which tells a late Initialize reply to leave it alone.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tg
