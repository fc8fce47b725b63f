// The advertisement and offer rules that the level flow asks between levels. Until the monetisation
// subsystem lands nothing is due: no interstitial, no no-ads offer, no alternative-store notice.
#pragma once

#include <functional>

#include "core/analytics_names.h"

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
  // No rewarded advertisement can be shown until the monetisation subsystem lands: the answer is "none".
  virtual void ShowRewarded(AnalyticsPlace /*place*/, int /*levelId*/,
                            std::function<void(bool)> afterReward) {
    if (afterReward) afterReward(false);
  }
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

}  // namespace tg
