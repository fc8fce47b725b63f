// The advertisement settings document "adSettings": what the pacing rules, the banner gate, the level
// and the hint panel's advertisement buttons read.
#pragma once

#include <algorithm>
#include <vector>

#include "core/date_settings.h"
#include "core/settings_document.h"
#include "engine/format/enum_names.h"

namespace tg {

// The kind of hint a rewarded video can pay for.
#define TG_HINT_ADS(X) X(random) X(any) X(specific)
TG_ENUM(HintAd, TG_HINT_ADS)

struct AdSettings {
  struct HintAdsSetts : DateSettings {
    std::vector<HintAd> allowHintAds = {HintAd::random, HintAd::any, HintAd::specific};
    TG_RECORD_DERIVED(DateSettings, allowHintAds)
  };

  bool showBanner = true;
  int bannerMinLevel = 3;
  bool showInterstitial = true;
  int startInterstitialLevel = 3;
  int delayBetweenInterstitialInSec = 120;
  int delayBetweenInterstitialInLevels = 2;
  bool useDelayInterstitialInLevels = true;
  // Completing this level logs markedlevelCompleted.
  int markedLevelId = 5;
  // A level start may show an interstitial when the run asks for one.
  bool checkInterstitialOnStart = false;
  bool anyPurchaseDisablesAds = false;
  int minLevelNoAdsBanner = 4;
  bool needToShowATTIfGDPRRestrictsAll = true;
  std::vector<HintAd> allowHintAds = {HintAd::random, HintAd::any, HintAd::specific};
  std::vector<HintAdsSetts> hintAdsSetts = {HintAdsSetts{}};
  TG_RECORD(showBanner, bannerMinLevel, showInterstitial, startInterstitialLevel,
            delayBetweenInterstitialInSec, delayBetweenInterstitialInLevels, useDelayInterstitialInLevels,
            markedLevelId, checkInterstitialOnStart, anyPurchaseDisablesAds, minLevelNoAdsBanner,
            needToShowATTIfGDPRRestrictsAll, allowHintAds, hintAdsSetts)
  TG_SETTINGS_JSON()

  static AdSettings GetSettings() { return ReadSettingsDocument<AdSettings>(SettName::adSettings); }

  // The variant for this player's first run; the document's first when none applies.
  HintAdsSetts GetActualHintAdsSetts() const {
    const HintAdsSetts* v = ChooseDatedVariant(hintAdsSetts, FirstRunDate());
    return v ? *v : HintAdsSetts{};
  }
  bool IsHintAdAllow(HintAd hintType) const {
    const std::vector<HintAd> allowed = GetActualHintAdsSetts().allowHintAds;
    return std::find(allowed.begin(), allowed.end(), hintType) != allowed.end();
  }
};

}  // namespace tg
