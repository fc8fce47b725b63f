// The advertisement and offer rules of GameStateTools: when an interstitial is due and how it is counted,
// how a rewarded video is counted, whether the banner may show, and when the no-ads offer is due.
#pragma once

#include "core/ad_rules.h"

namespace tg {

class GameStateAdRules final : public IAdRules {
 public:
  bool ItIsTimeToOffer() override;
  void ShowNoAdsOffer(std::function<void()> onClose) override;
  bool NeedToShowAlterStoreNotice() override { return false; }
  void ShowInterstitial(AnalyticsPlace place, int levelId, std::function<void(bool)> after,
                        bool forceSkip) override;
  void ShowRewarded(AnalyticsPlace place, int levelId, std::function<void(bool)> afterReward,
                    std::optional<AnalyticsData> data) override;
  void ListenToAdEvents(AdEventListener onAdEvent) override;
  bool IsInterstitialsActive() override;
  bool IsBannerActive() override;
  void ShowBanner() override;

  bool InterstitialMinLevelCondition();
  // Consumes the skip flag that a completed rewarded video set.
  bool TimeToShowIntertitialAfterLevel();
  int HowManyLevelsPassed();
  void SetNewInterstitialAfterLevelTimer();
  bool IsIAP();
  bool IsNoAdsOffer();
  // Grants the no-ads offer (both flags in one write) and turns the banner off.
  void SetPurchasedNoAds(const std::string& place, bool showWindow);

  static constexpr const char* kInterstitialTimer = "InterstitialAfterLevelTimer";
};

}  // namespace tg
