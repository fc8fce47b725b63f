// The in-level rewarded gift's document "rewardedGiftSettings"; only what the gift's booster draw reads.
#pragma once

#include "core/settings_document.h"

namespace tg {

struct RewardedGiftSettings {
  // Entries without a booster added per possible booster when a gift other than a progress gift draws.
  int emptyPartForBoostersRandom = 1;
  TG_RECORD(emptyPartForBoostersRandom)

  static RewardedGiftSettings GetSettings() {
    return ReadSettingsDocument<RewardedGiftSettings>(SettName::rewardedGiftSettings);
  }
};

}  // namespace tg
