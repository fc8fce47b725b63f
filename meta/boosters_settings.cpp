/*
 * Turns a booster type and a gift type into a duration in seconds. The dated variant is chosen
 * first, then the interval list of the pair, then the interval for the current level, and the
 * result is drawn from that interval.
 */
#include "meta/boosters_settings.h"

#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "engine/random/random.h"

namespace tg {

namespace {

int CurrentLevelId() {
  GameManager* hub = GameManager::Find();
  GameStateTools* tools = hub ? hub->GameStateTools() : nullptr;
  // Without a game manager or its state tools the level counts as 0, and a duration can still be
  // drawn.
  return tools ? tools->GetCurrentLevelId() : 0;
}

}  // namespace

BoostersSettings::Settings BoostersSettings::GetActualSettings() const {
  const Settings* chosen = ChooseDatedVariant(settings, FirstRunDate());
  return chosen ? *chosen : Settings{};
}

int BoostersSettings::GetTimeByBoosterAndGiftType(Boosters::BoosterType boosterType,
                                                  GiftType giftType) const {
  using Boosters::BoosterType;
  // Held as a local copy because `intervals` points into it; it must live until the interval has
  // been looked up.
  const Settings actual = GetActualSettings();
  const RandomIntervalsByLevel* intervals = nullptr;
  if (boosterType == BoosterType::x2 && giftType == GiftType::rewarded)
    intervals = &actual.x2RewardedBoostersTime;
  if (boosterType == BoosterType::x2 && giftType == GiftType::progress)
    intervals = &actual.x2ProgressBoostersTime;
  if (boosterType == BoosterType::discount && giftType == GiftType::rewarded)
    intervals = &actual.discountRewardedBoostersTime;
  if (boosterType == BoosterType::discount && giftType == GiftType::progress)
    intervals = &actual.discountProgressBoostersTime;
  if (!intervals) return 120;
  const RandomIntervalByLevel interval = intervals->GetIntervalForLevel(CurrentLevelId());
  return engine::Random::Range(interval.min, interval.max);
}

}  // namespace tg
