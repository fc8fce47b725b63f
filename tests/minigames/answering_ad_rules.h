// Ad rules whose rewarded videos answer at once as the test says, and count what was asked.
#pragma once

#include <functional>
#include <optional>

#include "core/ad_rules.h"

namespace tg::testing {

class AnsweringAdRules final : public IAdRules {
 public:
  bool answer = true;
  int shown = 0;
  AnalyticsPlace lastPlace = AnalyticsPlace::none;

  bool ItIsTimeToOffer() override { return false; }
  void ShowNoAdsOffer(std::function<void()> onClose) override {
    if (onClose) onClose();
  }
  bool NeedToShowAlterStoreNotice() override { return false; }
  void ShowInterstitial(AnalyticsPlace, int, std::function<void(bool)> after, bool) override {
    if (after) after(false);
  }
  void ShowRewarded(AnalyticsPlace place, int, std::function<void(bool)> after,
                    std::optional<AnalyticsData>) override {
    ++shown;
    lastPlace = place;
    if (after) after(answer);
  }
};

}  // namespace tg::testing
