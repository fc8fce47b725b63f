// The in-level rewarded gift's document "rewardedGiftSettings".
#pragma once

#include "core/settings_document.h"
#include "engine/random/random.h"

namespace tg {

struct RewardedGiftSettings {
  int minLevel = 4;
  int firstShowDelayInSec = 30;
  int offerTimeInSec = 60;
  int intervalTimeInSec = 60;
  int coinsForRewardedMin = 5;
  int coinsForRewardedMax = 15;  // excluded
  // Entries without a booster added per possible booster when a gift other than a progress gift draws.
  int emptyPartForBoostersRandom = 1;
  bool hideOnWinPanel = true;
  TG_RECORD(minLevel, firstShowDelayInSec, offerTimeInSec, intervalTimeInSec, coinsForRewardedMin,
            coinsForRewardedMax, emptyPartForBoostersRandom, hideOnWinPanel)
  TG_SETTINGS_JSON()

  static RewardedGiftSettings GetSettings() {
    return ReadSettingsDocument<RewardedGiftSettings>(SettName::rewardedGiftSettings);
  }
  // From the minimum up to, not including, the maximum; equal bounds give that number.
  int GetCoinsAmountForRewarded() const {
    return engine::Random::Range(coinsForRewardedMin, coinsForRewardedMax);
  }
};

}  // namespace tg
