// How long boosters last and whether gifts may start them: dated variants of the document
// "boostersSettings".
#pragma once

#include <vector>

#include "core/date_settings.h"
#include "core/settings_document.h"
#include "meta/boosters.h"
#include "meta/gift_type.h"

namespace tg {

struct BoostersSettings {
  struct Settings : DateSettings {
    // A booster may be drawn while the same one runs; its time is then extended.
    bool allowNewIfOldActive = true;
    bool boostersAreOff = false;
    RandomIntervalsByLevel x2RewardedBoostersTime = Fixed(120);
    RandomIntervalsByLevel discountRewardedBoostersTime = Fixed(120);
    RandomIntervalsByLevel x2ProgressBoostersTime = Fixed(120);
    RandomIntervalsByLevel discountProgressBoostersTime = Fixed(300);
    TG_RECORD_DERIVED(DateSettings, allowNewIfOldActive, boostersAreOff, x2RewardedBoostersTime,
                      discountRewardedBoostersTime, x2ProgressBoostersTime, discountProgressBoostersTime)

    static RandomIntervalsByLevel Fixed(int seconds) {
      return {{RandomIntervalByLevel{0, seconds, seconds}}};
    }
  };

  std::vector<Settings> settings = {Settings{}};
  TG_RECORD(settings)
  TG_SETTINGS_JSON()

  static BoostersSettings GetSettings() {
    return ReadSettingsDocument<BoostersSettings>(SettName::boostersSettings);
  }
  // The variant for the player's first run date; the first variant when none qualifies, the built-in
  // one when the document has none.
  Settings GetActualSettings() const;
  // Seconds, drawn from the pair's interval for the current level; 120 for a pair without an interval.
  int GetTimeByBoosterAndGiftType(Boosters::BoosterType boosterType, GiftType giftType) const;
};

}  // namespace tg
