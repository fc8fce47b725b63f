/*
 * Credits a level pass to the gift bar and the fish bar. CreditLevelProgress updates the stored
 * records and the wallet at once, then leaves the result in a per-context slot that
 * TakeLevelProgress empties. Each BarStep holds the values around the step, because the stored
 * gift record may by then have started anew. BarFill and BarText turn such values into a bar's
 * fill and caption.
 */
#include "meta/progress_bars.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/i_game_objects.h"
#include "core/stat_controller.h"
#include "core/stored_document.h"
#include "core/wallet.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/random/random.h"
#include "meta/fish_art.h"

namespace tg {

namespace {

struct PendingProgress {
  std::optional<LevelProgress> progress;
};

int CurrentLevelId() {
  GameManager* hub = GameManager::Find();
  GameStateTools* tools = hub ? hub->GameStateTools() : nullptr;
  return tools ? tools->GetCurrentLevelId() : 0;
}

BarStep CreditGift(int level, int& coins) {
  ProgressGift record = ProgressGift::Load();
  // Taken before the record changes: a gift at 4 of 5 reports a step from 4 to 5 of 5, though the
  // record saved below is already 0 of a new length. The inner max keeps the clamp's bounds in
  // order for a negative maximum.
  BarStep step{record.current, std::clamp(record.current + 1, 0, std::max(0, record.max)), record.max};
  step.complete = record.IncProgress();
  if (step.complete) {
    const GiftProgressSettings::Settings actual = GiftProgressSettings::GetSettings().GetActualSettings();
    const RandomIntervalByLevel interval = actual.intervals.GetIntervalForLevel(level);
    // A gift of no levels would complete at every level.
    record = ProgressGift{0, std::max(1, engine::Random::Range(interval.min, interval.max))};
    // The limits are sorted because settings may give them in either order; the draw up to high +
    // 1 and the clamp keep the prize within them. coins stays as it was when the gift is not
    // complete.
    const int low = std::min(actual.minCoinsPrize, actual.maxCoinsPrize);
    const int high = std::max(actual.minCoinsPrize, actual.maxCoinsPrize);
    coins = std::clamp(engine::Random::Range(low, high + 1), low, high);
    GameManager* hub = GameManager::Find();
    if (IWallet* wallet = hub ? hub->Wallet() : nullptr)
      wallet->AddWalletItem(WalletItem::Coins, coins, /*silent=*/true);
  }
  ProgressGift::Save(record);
  return step;
}

std::optional<BarStep> CreditFish(int level, AquariumUnitType& type) {
  std::optional<StoredAquariumUnit> unit = AquariumUnits::GetCurrentProgressUnitOrNull();
  if (!unit) {
    engine::Log::Info("FishProgress: current progress unit is null, exiting...");
    return std::nullopt;
  }
  unit->UpdateMaxProgress();
  const std::optional<UnitSettings> row =
      AquariumSettings::GetSettings().GetUnitSettingsOrNull(unit->unitType);
  const int minStart = row ? row->minStartLevel : 0;
  engine::Log::Info(engine::Format("current:{0}, min:{1}", level, minStart));
  engine::Log::Info(engine::Format("current unit:{0}, state:{1}", ToString(unit->unitType), unit->complete));
  // The start level holds back only a bar that has not begun; one with progress steps at any
  // level. NextFishLevel counts by the same rule, so the two must change together.
  if (unit->currentProgress == 0 && level < minStart) return std::nullopt;
  // Checked before the increment, so a kind without an asset gains no progress.
  if (!FindAquariumUnitAsset(unit->unitType)) {
    engine::Log::Error(engine::Format("No unit settings for {0}", ToString(unit->unitType)));
    return std::nullopt;
  }
  BarStep step{unit->currentProgress,
               std::clamp(unit->currentProgress + 1, 0, std::max(0, unit->maxProgress)), unit->maxProgress};
  step.complete = unit->IncProgress();
  AquariumUnits::StorePlayerAquariumUnit(*unit);
  if (step.complete) {
    engine::Log::Info(engine::Format("Complete for {0}", ToString(unit->unitType)));
    if (StatController* stats = StatController::Get()) stats->SetStatItem(1, StatItemType::GOT_FISH, true);
  }
  type = unit->unitType;
  return step;
}

}  // namespace

bool ProgressGift::IncProgress() {
  ++current;
  return current >= max;
}

ProgressGift ProgressGift::Load() {
  ProgressGift record;
  LoadStoredRecord(PROGRESS_GIFT, record);
  return record;
}

void ProgressGift::Save(const ProgressGift& record) {
  SaveStoredRecord(PROGRESS_GIFT, record);
}

GiftProgressSettings::Settings GiftProgressSettings::GetActualSettings() const {
  const Settings* chosen = ChooseDatedVariant(settings, FirstRunDate());
  return chosen ? *chosen : Settings{};
}

// A maximum of zero or less counts as full, which also avoids a division by zero.
float BarFill(float value, int max) {
  if (max <= 0) return 1;
  return std::clamp(value / static_cast<float>(max), 0.f, 1.f);
}

// Rounds down, so the count turns only when a whole step is filled: 0.5 of 5 reads 2/5.
std::string BarText(float fill, int max) {
  return engine::Format("{0}/{1}", static_cast<int>(std::floor(static_cast<float>(max) * fill)), max);
}

// Once the game's AquariumUnits exists its answer is final, even when it lacks the kind; the
// built-in assets serve only without it. The result is a copy, so it outlives the temporary list.
std::optional<AquariumUnit> FindAquariumUnitAsset(AquariumUnitType type) {
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  if (AquariumUnits* units = objects ? objects->AquariumUnits() : nullptr) {
    const AquariumUnit* asset = units->GetUnitSettingsOrNull(type);
    return asset ? std::optional<AquariumUnit>(*asset) : std::nullopt;
  }
  for (const AquariumUnit& asset : MakeAquariumUnitAssets())
    if (asset.unitType == type) return asset;
  return std::nullopt;
}

// Call once per level pass, since each call steps the bars again. A result not yet taken is
// overwritten.
LevelProgress CreditLevelProgress() {
  const int level = CurrentLevelId();
  LevelProgress progress;
  progress.gift = CreditGift(level, progress.giftCoins);
  progress.fish = CreditFish(level, progress.fishType);
  engine::PerContext<PendingProgress>().progress = progress;
  return progress;
}

std::optional<LevelProgress> TakeLevelProgress() {
  std::optional<LevelProgress> taken;
  // Swapping with an empty value clears the slot, so a second call returns nothing until the next
  // credit.
  std::swap(taken, engine::PerContext<PendingProgress>().progress);
  return taken;
}

}  // namespace tg
