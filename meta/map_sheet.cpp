/*
 * Dresses a map sheet for its number and turns a press on a level into play. MapSheet::Setup gives
 * the old objects back to the pool and has the controller fill the sheet: first a layout picked by
 * the number, then the shared "buttons" layout, then the numbering of the buttons. A numbered
 * button takes its look from the current and highest levels, and the one whose pass earns the next
 * fish also borrows a fish marker. Borrowed objects are listed in the sheet's mapObjects, from
 * which the next Setup returns them.
 */
#include "meta/map_sheet.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/i_game_objects.h"
#include "core/i_loader.h"
#include "core/scene_names.h"
#include "engine/core/context_instance.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/progress_bars.h"
#include "ui/skeleton_graphic.h"

namespace tg {

void LevelMapButton::Awake() {
  levelNumber = gameObject()->GetComponentInChildren<engine::Text>(true);
}

void LevelMapButton::Setup(int id) {
  levelId = id;
  gameObject()->SetName("Level" + std::to_string(id));  // scripts tap a level by its number
  if (engine::Text* text = levelNumber.get()) text->SetText(std::to_string(id));
  IGameManager& hub = GameManager::Instance();
  GameStateTools* tools = hub.GameStateTools();
  const int current = tools ? tools->GetCurrentLevelId() : 0;
  const int max = tools ? tools->GetMaxLevel(hub.GameLanguage()) : 0;
  // The current level is tested first because it can also lie below the maximum, as in a replay.
  // With current 10 and maximum 15, level 10 is current, 14 passed and 15 closed.
  UpdateByState(id == current ? LevelState::current : id < max ? LevelState::passed : LevelState::closed);
}

void LevelMapButton::UpdateByState(LevelState state) {
  levelState = state;
  for (const LevelButtonStateSetts& setts : stateSetts) {
    // The first entry for the state wins; with no entry the button keeps its former picture and
    // scale.
    if (setts.state != state) continue;
    if (engine::GameObject* first = gameObject()->GetChild(0))
      first->transform().SetLocalScale({setts.scale, setts.scale, 1});
    if (engine::Image* image = buttonImage.get()) image->sprite = setts.sprite;
    break;
  }
  if (state != LevelState::passed) SetFish();
}

// Works on a local copy of the unit and stores nothing. At level 10, a bar at 2 of 5 gives 10 + 3
// - 1 = 12; an unbegun bar of 5 with minStartLevel 20 starts at 19 and gives 23.
std::optional<NextFish> NextFishLevel(int currentLevel) {
  std::optional<StoredAquariumUnit> unit = AquariumUnits::GetCurrentProgressUnitOrNull();
  if (!unit) return std::nullopt;
  unit->UpdateMaxProgress();
  const std::optional<UnitSettings> row =
      AquariumSettings::GetSettings().GetUnitSettingsOrNull(unit->unitType);
  const int minStart = row ? row->minStartLevel : 0;
  // The pass of level p steps the bar when the bar has begun or p + 1 reaches minStartLevel.
  const int first = unit->currentProgress > 0 ? currentLevel : std::max(currentLevel, minStart - 1);
  // At least one pass is needed to complete the fish, even if the stored progress has already
  // reached the maximum.
  const int remaining = std::max(1, unit->maxProgress - unit->currentProgress);
  return NextFish{unit->unitType, first + remaining - 1};
}

void LevelMapButton::SetFish() {
  IGameManager& hub = GameManager::Instance();
  GameStateTools* tools = hub.GameStateTools();
  if (!tools) return;
  const std::optional<NextFish> next = NextFishLevel(tools->GetCurrentLevelId());
  if (!next || next->level != levelId || next->unitType == AquariumUnitType::seaHorse) return;
  engine::GameObject* parent = gameObject()->parent();
  MapSheet* sheet = parent ? parent->GetComponent<MapSheet>() : nullptr;
  MapSheetsController* controller = MapSheetsController::instance();
  GameMapPool* pool = controller ? controller->mapPool.get() : nullptr;
  if (!sheet || !pool) return;
  const std::string name = "Fish" + std::to_string(levelId);
  // The name doubles as a marker: if this level's fish is already on the sheet, a repeated state
  // update adds no second one.
  for (const engine::Ref<MapObject>& placed : sheet->mapObjects)
    if (MapObject* o = placed.get(); o && o->objectId == kMapFishId && o->gameObject()->name() == name)
      return;
  MapObject* fish = pool->GetPoolObjectById(kMapFishId);
  if (!fish) return;
  engine::GameObject* object = fish->gameObject();
  object->SetParent(sheet->gameObject(), false);
  const engine::Vector3 at = transform().localPosition();
  // Button and fish share the sheet as parent, so their local positions compare directly. A height
  // of 200 at scale 0.5 puts the fish 50 + 50 = 100 above the button's centre; fabs keeps a
  // mirrored button from turning this downwards.
  const float top = transform().sizeDelta().y * std::fabs(transform().localScale().y) / 2;
  object->transform().SetLocalPosition({at.x, at.y + top + kMapFishAbove, 0});
  object->SetName(name);
  const std::optional<AquariumUnit> asset = FindAquariumUnitAsset(next->unitType);
  if (SkeletonGraphic* graphic = object->GetComponentInChildren<SkeletonGraphic>(true)) {
    graphic->SetSkeletonData(asset ? asset->skeletonDataAsset : nullptr);
    graphic->AnimationState().SetAnimation(0, "tailWork", true);
    // Set even without an asset, since a pooled object may still carry the scale of the fish it
    // showed before.
    graphic->transform().SetLocalScale(asset ? asset->progressBarScale : engine::Vector3::one());
  }
  object->SetActive(true);
  object->SetAsLastSibling();  // over the path and the buttons placed before it
  // Listing the fish with the sheet's objects is what returns it to the pool at the next Setup.
  sheet->SetMapObject(fish);
}

void LevelMapButton::PressButton() {
  if (levelState == LevelState::closed) return;
  IGameManager& hub = GameManager::Instance();
  IGameObjects* objects = hub.GameObjects();
  IPlayerProgress* progress = objects ? objects->PlayerProgress() : nullptr;
  ILoader* loader = hub.Loader();
  // Both are checked before either is used, so the progress is not switched to a replay that no
  // scene load would follow.
  if (!progress || !loader) return;
  progress->ReplayLevel(levelId);
  loader->LoadScene(kGameScene, RoomType::gameScene);
}

// The number is set first because FillSheet reads it to pick the layout. mapButtons is cleared as
// well, since new buttons are appended and their index decides their level.
void MapSheet::Setup(int number) {
  sheetNum = number;
  if (engine::Text* text = numberText.get()) text->SetText(std::to_string(number));
  ReleaseAllMapObjects(false);
  mapButtons.clear();
  if (MapSheetsController* controller = MapSheetsController::instance()) controller->FillSheet(this);
}

void MapSheet::SetMapObjectWithInfo(MapObject* object, const MapObjectInfo& info) {
  object->gameObject()->SetParent(gameObject(), false);
  object->SetByInfo(info);
  object->gameObject()->SetActive(true);
  SetMapObject(object);
}

void MapSheet::SetMapObject(MapObject* object) {
  mapObjects.emplace_back(object);
  if (object->objectId != kLevelButtonId) return;
  if (auto* button = object->gameObject()->GetComponent<LevelMapButton>()) mapButtons.emplace_back(button);
}

// Sheet 3 gets levels 13 to 18, in the order the buttons were added. A layout with more than six
// buttons would run into the numbers of the next sheet.
void MapSheet::SetupButtons() {
  for (size_t k = 0; k < mapButtons.size(); ++k)
    if (LevelMapButton* button = mapButtons[k].get())
      button->Setup(kLevelsPerSheet * sheetNum - (kLevelsPerSheet - 1) + static_cast<int>(k));
}

LevelMapButton* MapSheet::GetLevelMapButtonById(int levelId) const {
  for (const engine::Ref<LevelMapButton>& ref : mapButtons)
    if (LevelMapButton* button = ref.get(); button && button->levelId == levelId) return button;
  return nullptr;
}

// Entries whose object is gone are dropped. mapButtons is left untouched, so a caller that
// releases the buttons must clear it too.
void MapSheet::ReleaseAllMapObjects(bool excludeButtons) {
  MapSheetsController* controller = MapSheetsController::instance();
  GameMapPool* pool = controller ? controller->mapPool.get() : nullptr;
  std::vector<engine::Ref<MapObject>> kept;
  for (engine::Ref<MapObject>& ref : mapObjects) {
    MapObject* object = ref.get();
    if (!object) continue;
    if (excludeButtons && object->objectId == kLevelButtonId) {
      kept.push_back(ref);
    } else if (pool) {
      pool->SetToPool(object);
    }
  }
  mapObjects.swap(kept);
}

MapSheetsController* MapSheetsController::instance() {
  return engine::ContextInstance<MapSheetsController>::Find();
}

void MapSheetsController::Awake() {
  engine::ContextInstance<MapSheetsController>::Claim(this);
}

void MapSheetsController::OnDestroy() {
  engine::ContextInstance<MapSheetsController>::Clear(this);
}

void MapSheetsController::FillSheet(MapSheet* sheet) {
  // The decorations repeat every four sheets: sheets 4 and 8 both use sheet_0, while four
  // neighbouring sheets all differ.
  const std::string name = engine::Format("sheet_{0}", sheet->sheetNum % 4);
  engine::Log::Info(engine::Format("SheetNum:{0} => {1}", sheet->sheetNum, name));
  for (const std::string& id : {name, std::string("buttons")})
    if (const MapSheetInfo* info = Layout(id)) SetMapObjectsToSheetByInfo(sheet, *info);
  // Must come last: it numbers the buttons that the layouts have just added, and a fish may then
  // be placed over them.
  sheet->SetupButtons();
}

void MapSheetsController::SetMapObjectsToSheetByInfo(MapSheet* sheet, const MapSheetInfo& info) {
  GameMapPool* pool = mapPool.get();
  if (!pool) return;
  for (const MapObjectInfo& objectInfo : info.mapObjectsInfo)
    if (MapObject* object = pool->GetPoolObjectById(objectInfo.objectId))
      sheet->SetMapObjectWithInfo(object, objectInfo);
}

// The pointer leads into layouts_, and a later call that adds a layout may move it, so use it
// before asking for the next one. A layout that fails to read is not kept and is tried again at
// the next fill.
const MapSheetInfo* MapSheetsController::Layout(const std::string& id) {
  for (const auto& [layoutId, info] : layouts_)
    if (layoutId == id) return &info;
  for (const MapSheetSettings& settings : sheetSettings) {
    if (settings.id != id) continue;
    std::optional<MapSheetInfo> info = settings.GetSheetInfo();
    if (!info) return nullptr;
    layouts_.emplace_back(id, std::move(*info));
    return &layouts_.back().second;
  }
  engine::Log::Error("Map layout \"" + id + "\" is not among the sheet settings");
  return nullptr;
}

}  // namespace tg
