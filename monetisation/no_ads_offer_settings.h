// The no-ads offer's document "noAdsOfferSettings" and the record of the levels it was offered at.
#pragma once

#include <vector>

#include "core/game_language.h"
#include "core/no_ads_place.h"
#include "core/settings_document.h"

namespace tg {

// Level and language together identify an offer already made, so one level played in two languages
// gives two entries.
struct OfferedLevel {
  GameLanguage gameLanguage = GameLanguage::Russian;
  int levelId = 0;
  TG_RECORD(gameLanguage, levelId)
};

struct StoredOfferedLevels {
  std::vector<OfferedLevel> offeredLevels;
  TG_RECORD(offeredLevels)
};

struct NoAdsOfferSettings {
  // ActivateSeahorseOffer and IsSeahorseOfferActive meet only through this timer name, so both
  // must use the same one.
  static constexpr const char* SEAHORSE_OFFER_TIMER = "SeahorseOfferTimer";
  static constexpr const char* STORED_OFFERED_LEVELS = "StoredOfferedLevels";

  std::vector<int> showAfterLevels = {10};
  // IsAllowOfferForPlace looks the place up here; an empty list allows no banner.
  std::vector<NoAdsPlace> placesForOfferBanner = {NoAdsPlace::aquariumScene, NoAdsPlace::dictionaryPanel,
                                                  NoAdsPlace::foundWordsPanel, NoAdsPlace::hintPanel};
  int seahorseOfferDuration = 43200;
  // Overrides the timer: when true, IsSeahorseOfferActive returns false even while the offer's
  // time is still running.
  bool seahorseTimeButtonOff = false;
  TG_RECORD(showAfterLevels, placesForOfferBanner, seahorseOfferDuration, seahorseTimeButtonOff)
  TG_SETTINGS_JSON()

  static NoAdsOfferSettings GetSettings() {
    // Reads the document on each call, so the result is a separate value and changing it does not
    // change the document.
    return ReadSettingsDocument<NoAdsOfferSettings>(SettName::noAdsOfferSettings);
  }
  bool IsOfferLevel(int currentLevel, GameLanguage gameLanguage) const;
  std::vector<OfferedLevel> GetOfferedLevels() const;
  void StoreLevelAsOffered(int levelId, GameLanguage gameLanguage) const;
  bool IsAllowOfferForPlace(NoAdsPlace place) const;
  static bool IsSeahorseOfferActive();
  void ActivateSeahorseOffer() const;
};

}  // namespace tg
