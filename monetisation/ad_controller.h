// The one advertisement service of the run. Every call goes to the backend that the device option
// "UseAdSimulator" picks at that moment; while a video plays the game time stands and the sound is muted.
#pragma once

#include <memory>

#include "core/i_ad_controller.h"
#include "engine/core/object.h"

namespace tg {

class IAdProvider;
class VideoAdSimulator;

class AdController final : public IAdController {
 public:
  AdController();
  ~AdController() override;

  void Init() override;
  void ShowRewarded(const std::string& placement, AdStateCallback onRewardedEnd) override;
  void ShowInterstitial(const std::string& placement, AdStateCallback onInterstitialEnd) override;
  const AdEventListener& OnAdEvent() const override { return onAdEvent_; }
  void SetOnAdEvent(AdEventListener listener) override { onAdEvent_ = std::move(listener); }
  bool IsInitialized() const override { return initialized_; }
  void ShowBanner() override;
  void HideBanner() override;
  void LoadBanner(std::function<void(bool)> onResult) override;
  void TurnBanner(bool turn) override;
  float BannerHeight() const override;
  bool IsRewardedReady() override;

  bool adPause() const { return adPause_; }
  IAdProvider* realAdProvider() const { return realAdProvider_.get(); }

 private:
  IAdProvider* Chosen();
  void Show(bool rewarded, const std::string& placement, AdStateCallback onEnd);
  void OnVideoStart();
  void OnVideoEnd();
  void SetApplicationPause(bool pause);

  std::unique_ptr<IAdProvider> realAdProvider_;
  engine::Ref<VideoAdSimulator> adSimulator_;
  bool adPause_ = false;
  double timeScaleStored_ = 1;
  AdEventListener onAdEvent_;
  bool initialized_ = false;
  // Handlers on the backends outlive nothing: they test this first.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tg
