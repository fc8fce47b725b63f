// One sheet of the level map (six level buttons and its decorations), its level buttons, and the
// controller that dresses a sheet from the layout documents through the map pool.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "meta/aquarium_units.h"
#include "meta/map_objects.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tg {

inline constexpr int kLevelsPerSheet = 6;
inline constexpr const char* kMapFishId = "fish";
// The fish marker's centre stands this far above the top of its level's button, on the button's sheet.
inline constexpr float kMapFishAbove = 50;

// The next fish to earn and the level whose pass completes it.
struct NextFish {
  AquariumUnitType unitType = AquariumUnitType::none;
  int level = 0;
};
// From the current level: none once every ordinary fish is owned. The bar steps once a level pass, from
// the pass into the kind's minStartLevel on (as the progress page credits it), so the fish is earned by
// the pass of level first + (max - progress) - 1.
std::optional<NextFish> NextFishLevel(int currentLevel);

class LevelMapButton final : public engine::Component {
 public:
  enum class LevelState { closed = 0, current = 1, passed = 2 };
  struct LevelButtonStateSetts {
    LevelState state = LevelState::closed;
    std::string sprite;
    float scale = 1;
  };

  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Text> levelNumber;
  int levelId = 0;
  LevelState levelState = LevelState::closed;
  std::vector<LevelButtonStateSetts> stateSetts;

  void Awake() override;
  void Setup(int levelId);
  void UpdateByState(LevelState state);
  // On the level that earns the next fish (a sea horse excepted): the fish's picture from the map pool,
  // on this button's sheet above the button.
  void SetFish();
  // A closed level ignores the press; another one is played from the map.
  void PressButton();
};

class MapSheet final : public engine::Component {
 public:
  engine::Ref<engine::Text> numberText;
  std::vector<engine::Ref<MapObject>> mapObjects;
  std::vector<engine::Ref<LevelMapButton>> mapButtons;
  int sheetNum = 0;

  void Setup(int sheetNum);
  void SetMapObjectWithInfo(MapObject* object, const MapObjectInfo& info);
  void SetMapObject(MapObject* object);
  void SetupButtons();
  LevelMapButton* GetLevelMapButtonById(int levelId) const;
  void ReleaseAllMapObjects(bool excludeButtons);
};

class MapSheetsController final : public engine::Component {
 public:
  engine::Ref<GameMapPool> mapPool;
  std::vector<MapSheetSettings> sheetSettings;

  static MapSheetsController* instance();
  void Awake() override;
  void OnDestroy() override;

  void FillSheet(MapSheet* sheet);
  void SetMapObjectsToSheetByInfo(MapSheet* sheet, const MapSheetInfo& info);

 private:
  // Layouts are read once: a sheet is refilled at every recycle.
  const MapSheetInfo* Layout(const std::string& id);
  std::vector<std::pair<std::string, MapSheetInfo>> layouts_;
};

}  // namespace tg
