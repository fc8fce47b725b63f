/*
 * Answers whether the no-ads offers are due, from settings values plus two things kept elsewhere:
 * a stored list of level and language pairs already offered, and a named timer for the sea-horse
 * offer. IsOfferLevel only reads that list, so a level stays due until StoreLevelAsOffered is
 * called for it. The sea-horse offer is started by ActivateSeahorseOffer and counts as active
 * while its timer exists and has not run out.
 */
#include "monetisation/no_ads_offer_settings.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/stored_document.h"
#include "core/timer_manager.h"

namespace tg {

namespace {

bool Same(const OfferedLevel& a, int levelId, GameLanguage language) {
  return a.levelId == levelId && a.gameLanguage == language;
}

}  // namespace

std::vector<OfferedLevel> NoAdsOfferSettings::GetOfferedLevels() const {
  StoredOfferedLevels stored;
  LoadStoredRecord(STORED_OFFERED_LEVELS, stored);
  return stored.offeredLevels;
}

// With showAfterLevels {10}, level 10 is due in one language until that pair is stored, and
// remains due in another language; level 11 is not due at all.
bool NoAdsOfferSettings::IsOfferLevel(int currentLevel, GameLanguage gameLanguage) const {
  const std::vector<OfferedLevel> offered = GetOfferedLevels();
  bool due = false;
  for (int level : showAfterLevels) {
    if (level != currentLevel) continue;
    if (std::none_of(offered.begin(), offered.end(),
                     [&](const OfferedLevel& o) { return Same(o, level, gameLanguage); }))
      due = true;
    else
      engine::Log::Info("Оффер: уже показывали в этом уровне, для этого языка");
  }
  return due;
}

// Reads the whole list, adds the pair if it is new and writes the list back, so storing a pair
// twice leaves one entry.
void NoAdsOfferSettings::StoreLevelAsOffered(int levelId, GameLanguage gameLanguage) const {
  StoredOfferedLevels stored{GetOfferedLevels()};
  if (std::none_of(stored.offeredLevels.begin(), stored.offeredLevels.end(),
                   [&](const OfferedLevel& o) { return Same(o, levelId, gameLanguage); }))
    stored.offeredLevels.push_back({gameLanguage, levelId});
  SaveStoredRecord(STORED_OFFERED_LEVELS, stored);
}

bool NoAdsOfferSettings::IsAllowOfferForPlace(NoAdsPlace place) const {
  return std::find(placesForOfferBanner.begin(), placesForOfferBanner.end(), place) !=
         placesForOfferBanner.end();
}

// No timer service or no such timer counts as inactive.
bool NoAdsOfferSettings::IsSeahorseOfferActive() {
  if (GetSettings().seahorseTimeButtonOff) return false;
  ITimerManager* timers = GameManager::Instance().TimerManager();
  Timer* timer = timers ? timers->GetTimerOrNull(SEAHORSE_OFFER_TIMER) : nullptr;
  return timer && !timer->IsTimeUp();
}

void NoAdsOfferSettings::ActivateSeahorseOffer() const {
  // Persistent: the offer runs on across restarts.
  if (ITimerManager* timers = GameManager::Instance().TimerManager())
    timers->CreateTimerOrUpdateExists(SEAHORSE_OFFER_TIMER, seahorseOfferDuration);
}

}  // namespace tg
