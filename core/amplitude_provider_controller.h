// Amplitude: product analytics, sampled per installation and per event by the amplitudeSettings
// document; it also reports custom purchases and the player's user properties.
#pragma once

#include "core/analytics_controller.h"
#include "engine/core/event.h"

namespace platform {
class AmplitudeSdk;
}

namespace tg {

class IPurchaseEvents;
class IWallet;

class AmplitudeProviderController final : public IAnalyticsProvider {
 public:
  explicit AmplitudeProviderController(IPurchaseEvents* purchases = nullptr,
                                       platform::AmplitudeSdk* sdk = nullptr);
  void Init(bool useUserPrivacy, std::function<void()> onComplete) override;
  void UpdatePrivacy() override;
  void SendCustomEvent(const std::string& eventName, const AnalyticsData* data) override;
  void SendProgressEvent(AnalyticsProgressionStatus, int) override {}
  ProviderName GetProviderName() const override { return ProviderName::amplitude; }
  void Flush() override;

  // The user properties of the session start and of every shown advertisement.
  void SetUserInfo(const IWallet& wallet, int maxLevelRus, int maxLevelEng, const std::string& playerName,
                   const std::string& playerId);
  void SetUserInstallReferrerInfo();

 private:
  platform::AmplitudeSdk& sdk_;
  IPurchaseEvents* purchases_;
  engine::Subscription customPurchase_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tg
