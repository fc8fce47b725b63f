// The advertisement service as the rest of the game sees it: interstitial, rewarded and banner ads.
// Results come later on the main thread through the callbacks.
#pragma once

#include <functional>
#include <string>

#include "core/ad_event.h"
#include "engine/format/enum_names.h"

namespace tg {

// The result a show hands its callback. Only `completed` earns a rewarded video's reward.
#define TG_AD_STATES(X) X(none) X(showing) X(completed) X(failed) X(closed)
TG_ENUM(AdState, TG_AD_STATES)

using AdStateCallback = std::function<void(AdState)>;
using AdEventListener = std::function<void(AdEvent)>;

class IAdController {
 public:
  virtual ~IAdController() = default;
  virtual void Init() = 0;
  virtual void ShowRewarded(const std::string& placement, AdStateCallback onRewardedEnd) = 0;
  virtual void ShowInterstitial(const std::string& placement, AdStateCallback onInterstitialEnd) = 0;
  // The one ad-event listener: replaced whole, never added to.
  virtual const AdEventListener& OnAdEvent() const = 0;
  virtual void SetOnAdEvent(AdEventListener listener) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void LoadBanner(std::function<void(bool)> onResult) = 0;
  virtual void TurnBanner(bool turn) = 0;
  // Canvas units of the reference layout that the shown banner covers at the screen's bottom; 0 when none.
  virtual float BannerHeight() const { return 0; }
  virtual bool IsRewardedReady() = 0;
};

}  // namespace tg
