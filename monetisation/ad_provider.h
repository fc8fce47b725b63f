// An advertisement backend behind the ad controller: the mediation SDK or the on-screen simulator.
#pragma once

#include <functional>
#include <string>

#include "core/i_ad_controller.h"
#include "engine/core/event.h"

namespace tg {

class IAdProvider {
 public:
  virtual ~IAdProvider() = default;
  virtual void Init() = 0;
  virtual void SetApplicationPause(bool pause) = 0;
  virtual bool IsRewardedAvailable() = 0;
  virtual void ShowRewarded(const std::string& placement, AdStateCallback onRewardedEnd) = 0;
  virtual void ShowInterstitial(const std::string& placement, AdStateCallback onInterstitialEnd) = 0;
  // Multicast: the controller adds its spinner-and-pause handlers to what is there.
  engine::Event<>& onVideoStart() { return onVideoStart_; }
  engine::Event<>& onVideoEnd() { return onVideoEnd_; }
  AdEventListener& OnAdEvent() { return onAdEvent_; }
  virtual std::string GetProviderName() const = 0;
  virtual void LoadBanner(std::function<void(bool)> onResult) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;

 protected:
  void Raise(AdEvent event) const {
    if (onAdEvent_) onAdEvent_(event);
  }

  engine::Event<> onVideoStart_;
  engine::Event<> onVideoEnd_;
  AdEventListener onAdEvent_;
};

}  // namespace tg
