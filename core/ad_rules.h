// The advertisement and offer rules that the level flow asks. Below the monetisation subsystem nothing is
// due: no interstitial, no no-ads offer, no notice, no banner, and a rewarded video is never there.
#pragma once

#include <functional>
#include <optional>

#include "core/analytics_data.h"
#include "core/analytics_names.h"
#include "core/i_ad_controller.h"

namespace tg {

class IAdRules {
 public:
  virtual ~IAdRules() = default;
  virtual bool ItIsTimeToOffer() = 0;
  // Opens the no-ads offer; onClose runs when it closes (at once when nothing opens).
  virtual void ShowNoAdsOffer(std::function<void()> onClose) = 0;
  virtual bool NeedToShowAlterStoreNotice() = 0;
  // after(true) once a shown interstitial has ended, after(false) when none was shown or it failed.
  virtual void ShowInterstitial(AnalyticsPlace place, int levelId, std::function<void(bool)> after,
                                bool forceSkip) = 0;
  // afterReward(true) only for a video watched to its reward; always one unscaled frame after the answer.
  virtual void ShowRewarded(AnalyticsPlace place, int levelId, std::function<void(bool)> afterReward,
                            std::optional<AnalyticsData> data);
  // Makes onAdEvent the ad service's one listener.
  virtual void ListenToAdEvents(AdEventListener /*onAdEvent*/) {}
  virtual bool IsInterstitialsActive() { return false; }
  virtual bool IsBannerActive() { return false; }
  // The banner gate's decision at a crossword level start.
  virtual void ShowBanner() {}
};

class NoAdRules final : public IAdRules {
 public:
  bool ItIsTimeToOffer() override;
  void ShowNoAdsOffer(std::function<void()> onClose) override;
  bool NeedToShowAlterStoreNotice() override { return false; }
  void ShowInterstitial(AnalyticsPlace, int, std::function<void(bool)> after, bool) override {
    if (after) after(false);
  }
};

// Calls `call` one frame later whatever the game's time scale.
void AfterOneUnscaledFrame(std::function<void()> call);

}  // namespace tg
