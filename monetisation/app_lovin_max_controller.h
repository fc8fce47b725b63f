// The mediation backend: interstitial, rewarded and banner ads of the mediation SDK (platform/), with
// loads retried on a capped back-off and the privacy flags taken from the player's privacy record.
#pragma once

#include <memory>
#include <string>

#include "monetisation/ad_provider.h"
#include "platform/ad_mediation.h"

namespace tg {

class AppLovinMaxController final : public IAdProvider {
 public:
  enum class AdType { inter, rew };

  AppLovinMaxController();
  ~AppLovinMaxController() override;

  void Init() override;
  void SetApplicationPause(bool) override {}
  bool IsRewardedAvailable() override;
  void ShowRewarded(const std::string& placement, AdStateCallback onRewardedEnd) override;
  void ShowInterstitial(const std::string& placement, AdStateCallback onInterstitialEnd) override;
  std::string GetProviderName() const override { return "AppLovinMax"; }
  void LoadBanner(std::function<void(bool)> onResult) override;
  void ShowBanner() override;
  void HideBanner() override;

  // Seconds before the next load after this many failures in a row: 2, 4, ... 64, then 64.
  static double RetryDelay(int failures);

  int retryAttemptRewarded = 0;
  int retryAttemptInterstitial = 0;
  bool videoCompleted = false;

 private:
  void OnSdkInitialized();
  void Show(AdType type, const std::string& placement, AdStateCallback onEnd);
  void LoadFormat(AdType type);
  void OnLoadFailed(AdType type);
  void Ended(AdType type, AdState state);
  void LogStartFinish(const char* prefix, AdType type) const;
  const std::string& Unit(AdType type) const;

  platform::AdMediationConfig config_;
  AdStateCallback onRewardedEnd_;
  AdStateCallback onInterstitialEnd_;
  std::string networkInterstitial_, networkRewarded_;
  std::function<void(bool)> onBannerLoadResult_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tg
