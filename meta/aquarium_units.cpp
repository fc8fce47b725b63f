/*
 * Keeps the player's fish as one stored list and picks the fish that level progress goes to next.
 * A stored unit carries the progress of one kind and takes its target from that kind's settings
 * row. A change loads the list, edits the copy and writes the whole list back. The choice walks
 * the settings rows by order and compares them with the stored records; a unit handed out for a
 * kind not yet stored exists just in memory until StorePlayerAquariumUnit saves it.
 */
#include "meta/aquarium_units.h"

#include <algorithm>

#include "core/stored_document.h"
#include "engine/core/log.h"
#include "engine/format/format.h"

namespace tg {

bool IsSpecialFish(AquariumUnitType type) {
  return type == AquariumUnitType::seaHorse || type == AquariumUnitType::clownFish ||
         type == AquariumUnitType::turtle;
}

std::vector<UnitSettings> AquariumSettings::DefaultTable() {
  using T = AquariumUnitType;
  // The sea horse and the goldfish share order 0, so the stable sort leaves the sea horse first
  // because it stands first here. The turtle has no row, so a lookup for it in this table gives
  // nullopt.
  return {
      {T::seaHorse, INT_MAX, 0, 0, 3600, 5}, {T::goldFish, 1, 7, 0, 3600, 1},
      {T::blueYellowFish, 8, 9, 1, 3600, 1}, {T::blueFish, 20, 15, 2, 3600, 1},
      {T::yellowFish, 0, 21, 3, 3600, 1},    {T::roundFish, 0, 23, 4, 3600, 1},
      {T::herbFish, 0, 29, 5, 3600, 1},      {T::clownFish, 0, 40, 6, 3600, 1},
  };
}

std::optional<UnitSettings> AquariumSettings::GetUnitSettingsOrNull(AquariumUnitType type) const {
  engine::Log::Info(std::string("GetUnitSettings:") + ToString(type));
  for (const UnitSettings& row : unitsSettings)
    if (row.unitType == type) return row;
  return std::nullopt;
}

std::vector<UnitSettings> AquariumSettings::GetSortedByOrderUnitsList() const {
  std::vector<UnitSettings> rows = unitsSettings;
  std::stable_sort(rows.begin(), rows.end(),
                   [](const UnitSettings& a, const UnitSettings& b) { return a.order < b.order; });
  return rows;
}

StoredAquariumUnit::StoredAquariumUnit(AquariumUnitType type, int progress, bool isComplete)
    : unitType(type), currentProgress(progress), complete(isComplete) {
  UpdateMaxProgress();
}

void StoredAquariumUnit::UpdateMaxProgress() {
  // A count already taken is kept, so a later change of the settings does not move the goal of a
  // fish in progress. Without a settings row the count stays 0.
  if (maxProgress != 0) return;
  if (auto row = AquariumSettings::GetSettings().GetUnitSettingsOrNull(unitType))
    maxProgress = row->levelsCount;
}

bool StoredAquariumUnit::IncProgress() {
  ++currentProgress;
  // With a goal of 7, advances to 1 through 6 return false and the seventh completes the unit. A
  // goal of 0 completes on the first advance from zero, since 1 is not below 0. The change is in
  // this object alone until it is stored.
  if (currentProgress < maxProgress) return false;
  complete = true;
  return true;
}

std::vector<StoredAquariumUnit> AquariumUnits::GetStoredUnits() {
  Storage storage;
  LoadStoredRecord(STORAGE, storage);
  for (const StoredAquariumUnit& unit : storage.storedAquariumUnits) {
    const int type = static_cast<int>(unit.unitType);
    // An unknown kind is logged but stays in the returned list, so saving that list does not drop
    // its record.
    if (type < 0 || type >= static_cast<int>(engine::EnumCount<AquariumUnitType>()))
      engine::Log::Warning(
          engine::Format("AquariumUnitsStorage: unit type {0} is unknown, the fish is not shown", type));
  }
  // A member of a local is not moved implicitly on return; without the move the vector would be
  // copied.
  return std::move(storage.storedAquariumUnits);
}

void AquariumUnits::SaveStoreUnits(const std::vector<StoredAquariumUnit>& units) {
  Storage storage;
  storage.storedAquariumUnits = units;
  SaveStoredRecord(STORAGE, storage);
}

void AquariumUnits::StorePlayerAquariumUnit(const StoredAquariumUnit& unit) {
  std::vector<StoredAquariumUnit> units = GetStoredUnits();
  auto it = std::find_if(units.begin(), units.end(),
                         [&](const StoredAquariumUnit& u) { return u.unitType == unit.unitType; });
  if (it != units.end())
    *it = unit;
  else
    units.push_back(unit);
  SaveStoreUnits(units);
}

void AquariumUnits::RemoveUnit(AquariumUnitType type) {
  std::vector<StoredAquariumUnit> units = GetStoredUnits();
  auto it = std::find_if(units.begin(), units.end(),
                         [&](const StoredAquariumUnit& u) { return u.unitType == type; });
  // Erases the first record of the kind. When there is none, the list is written back unchanged.
  if (it != units.end()) units.erase(it);
  SaveStoreUnits(units);
}

std::optional<StoredAquariumUnit> AquariumUnits::GetDefaultUnit() {
  // The first ordinary row: a special one (the sea horse heads the table, never startable) would stop
  // level progress on a fresh install.
  for (const UnitSettings& row : AquariumSettings::GetSettings().GetSortedByOrderUnitsList())
    if (!IsSpecialFish(row.unitType)) return StoredAquariumUnit(row.unitType, 0, false);
  return std::nullopt;
}

std::optional<StoredAquariumUnit> AquariumUnits::GetCurrentProgressUnitOrNull() {
  const std::vector<StoredAquariumUnit> stored = GetStoredUnits();
  if (stored.empty()) return GetDefaultUnit();
  for (const UnitSettings& row : AquariumSettings::GetSettings().GetSortedByOrderUnitsList()) {
    if (IsSpecialFish(row.unitType)) {
      engine::Log::Info(engine::Format("{0} - специальная рыба, пропускаем...", ToString(row.unitType)));
      continue;
    }
    auto it = std::find_if(stored.begin(), stored.end(),
                           [&](const StoredAquariumUnit& u) { return u.unitType == row.unitType; });
    // With the goldfish complete and nothing else stored, the default table skips the sea horse
    // and the goldfish and gives the blueYellowFish here, at 0 of 9.
    if (it == stored.end()) return StoredAquariumUnit(row.unitType, 0, false);
    if (!it->complete) return *it;
  }
  return std::nullopt;
}

std::vector<AquariumUnitType> AquariumUnits::GetActiveUnits() {
  std::vector<AquariumUnitType> owned;
  for (const StoredAquariumUnit& unit : GetStoredUnits())
    if (unit.complete) owned.push_back(unit.unitType);
  return owned;
}

const AquariumUnit* AquariumUnits::GetUnitSettingsOrNull(AquariumUnitType type) const {
  for (const AquariumUnit& unit : aquariumUnits)
    if (unit.unitType == type) return &unit;
  return nullptr;
}

}  // namespace tg
