// Facebook app events. The provider answers at once; events sent before the SDK reports ready are
// dropped.
#pragma once

#include "core/analytics_controller.h"

namespace platform {
class FacebookSdk;
}

namespace tg {

class FacebookAnalyticsProvider final : public IAnalyticsProvider {
 public:
  explicit FacebookAnalyticsProvider(platform::FacebookSdk* sdk = nullptr);
  void Init(bool useUserPrivacy, std::function<void()> onComplete) override;
  void UpdatePrivacy() override;
  void SendCustomEvent(const std::string& eventName, const AnalyticsData* data) override;
  void SendProgressEvent(AnalyticsProgressionStatus, int) override {}
  ProviderName GetProviderName() const override { return ProviderName::facebook; }
  void Flush() override {}

 private:
  platform::FacebookSdk& sdk_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tg
