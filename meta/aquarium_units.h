// The aquarium's fish: their kinds, the settings document that orders them and tells how many levels
// each takes, the stored record of every fish started or owned, and the choice of the fish that level
// progress earns now.
#pragma once

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/settings_document.h"
#include "engine/core/math.h"
#include "engine/format/enum_names.h"
#include "engine/scene/component.h"

namespace tg {

class SkeletonData;

#define TG_AQUARIUM_UNIT_TYPES(X)                                                                         \
  X(goldFish)                                                                                             \
  X(blueYellowFish) X(blueFish) X(yellowFish) X(seaHorse) X(roundFish) X(herbFish) X(clownFish) X(turtle) \
      X(none)
TG_ENUM(AquariumUnitType, TG_AQUARIUM_UNIT_TYPES)

// The kinds that level progress never earns: they are bought or given.
bool IsSpecialFish(AquariumUnitType type);

struct UnitSettings {
  AquariumUnitType unitType = AquariumUnitType::none;
  int minStartLevel = 0;
  int levelsCount = 0;
  int order = 0;
  int newCoinInSec = 3600;
  int coins = 1;
  TG_RECORD(unitType, minStartLevel, levelsCount, order, newCoinInSec, coins)
};

struct AquariumSettings {
  std::vector<UnitSettings> unitsSettings = DefaultTable();
  TG_RECORD(unitsSettings)
  TG_SETTINGS_JSON()

  static AquariumSettings GetSettings() {
    return ReadSettingsDocument<AquariumSettings>(SettName::aquariumSettings);
  }
  static std::vector<UnitSettings> DefaultTable();

  std::optional<UnitSettings> GetUnitSettingsOrNull(AquariumUnitType type) const;
  // Stable: rows of equal order keep their table order.
  std::vector<UnitSettings> GetSortedByOrderUnitsList() const;
};

struct StoredAquariumUnit {
  AquariumUnitType unitType = AquariumUnitType::none;
  int currentProgress = 0;
  int maxProgress = 0;
  bool complete = false;
  TG_RECORD(unitType, currentProgress, maxProgress, complete)

  StoredAquariumUnit() = default;
  StoredAquariumUnit(AquariumUnitType type, int progress, bool isComplete);
  // Takes the levels count of the kind's settings row while maxProgress is 0.
  void UpdateMaxProgress();
  // True when this advance completes the unit.
  bool IncProgress();
};

// The presentation of one kind: its skeleton and the scales of its windows and bars.
struct AquariumUnit {
  AquariumUnitType unitType = AquariumUnitType::none;
  const SkeletonData* skeletonDataAsset = nullptr;
  engine::Vector3 winScale = engine::Vector3::one();
  engine::Vector3 sceneScale = engine::Vector3::one();
  engine::Vector3 progressBarScale = engine::Vector3::one();
};

// Reads the stored document anew on every call and rewrites it whole on every change.
class AquariumUnits final : public engine::Component {
 public:
  static constexpr const char* STORAGE = "AquariumUnitsStorage";

  struct Storage {
    std::vector<StoredAquariumUnit> storedAquariumUnits;
    TG_RECORD(storedAquariumUnits)
  };

  std::vector<AquariumUnit> aquariumUnits;

  static std::vector<StoredAquariumUnit> GetStoredUnits();
  static void SaveStoreUnits(const std::vector<StoredAquariumUnit>& units);
  // Replaces the stored record of the same kind in its place, or appends it.
  static void StorePlayerAquariumUnit(const StoredAquariumUnit& unit);
  static void RemoveUnit(AquariumUnitType type);
  // The unit level progress earns now; nullopt once every ordinary unit of the table is owned.
  static std::optional<StoredAquariumUnit> GetCurrentProgressUnitOrNull();
  // The first ordinary row by order, with no progress; nullopt when the table has none.
  static std::optional<StoredAquariumUnit> GetDefaultUnit();
  // The owned kinds, in stored order.
  static std::vector<AquariumUnitType> GetActiveUnits();

  const AquariumUnit* GetUnitSettingsOrNull(AquariumUnitType type) const;
};

}  // namespace tg
