/*
 * Drives the level map inside a simulated world and reads back what a player would see: sheet
 * numbers, button states, scroll position and fish markers. The first test checks a sheet's layout
 * document alone; the others share a fixture whose Open call must come first, since it builds the
 * world, the hub and the map scene for a chosen level. After that, tests push the scroll rect or
 * press buttons, step frames, and look at the four live sheets, which are renumbered as the map
 * scrolls rather than created anew. Levels lie six to a sheet, and the bottom sheet has the lowest
 * number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/develop_mode.h"
#include "core/room_controller.h"
#include "core/scene_names.h"
#include "core/wallet.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/world.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "meta/aquarium_units.h"
#include "meta/map_objects.h"
#include "meta/map_scene.h"
#include "meta/map_scene_controller.h"
#include "meta/map_sheet.h"
#include "tests/meta/meta_hub.h"
#include "ui/skeleton_graphic.h"

namespace tg {
namespace {

using State = LevelMapButton::LevelState;

TEST(MapLayout, PositionsKeepTenthsAndANegativeScaleMirrors) {
  engine::testing::World world;
  // Positions are stored as whole tenths, so 123 reads as 12.3 and -51 as -5.1. Scale is in tenths
  // too, but its sign goes to x alone: -10 gives x = -1 and y = 1, a mirror image that still
  // stands upright.
  MapSheetSettings layout{"sheet_x",
                          R"({"sheetIndex":2,"mapObjectsInfo":[{"objectId":"rock","pos":{"x":{"f":123},)"
                          R"("y":{"f":-51}},"scale":{"f":-10}}]})"};
  std::optional<MapSheetInfo> info = layout.GetSheetInfo();
  ASSERT_TRUE(info && info->mapObjectsInfo.size() == 1);
  auto* object = engine::GameObject::Create("Rock")->AddComponent<MapObject>();
  object->objectId = "rock";
  object->SetByInfo(info->mapObjectsInfo[0]);
  EXPECT_FLOAT_EQ(object->transform().localPosition().x, 12.3f);
  EXPECT_FLOAT_EQ(object->transform().localPosition().y, -5.1f);
  EXPECT_FLOAT_EQ(object->transform().localScale().x, -1);
  EXPECT_FLOAT_EQ(object->transform().localScale().y, 1);
  // Reading the object back must give the same document, so the sign that was moved to one axis
  // has to return to the single scale value.
  EXPECT_EQ(engine::ToJson(object->GetObjectInfo()), engine::ToJson(info->mapObjectsInfo[0]));
  // A document cut off in the middle gives an empty result and a log line naming the sheet.
  EXPECT_FALSE((MapSheetSettings{"broken", "{\"mapObjectsInfo\":"}.GetSheetInfo()));
  EXPECT_TRUE(world.Logged("Map layout \"broken\" does not read"));
}

struct MapTest : ::testing::Test {
  std::unique_ptr<engine::testing::World> fresh;
  testing::MetaObjects* objects = nullptr;
  MapSceneController* map = nullptr;

  // A fresh run with the map open at this current and maximum level.
  void Open(int current, int max) {
    // The old world must be gone before the next one is built. Assigning make_unique directly
    // would construct the new world while the old one still lived, so the reset comes first, and
    // the pointers into the old world are cleared before it.
    map = nullptr;
    objects = nullptr;
    fresh.reset();
    fresh = std::make_unique<engine::testing::World>();
    objects = testing::BuildMetaHub(*fresh);
    ASSERT_NE(objects, nullptr);
    objects->progress.level = current;
    // Both levels are set before the scene loads, because the map picks its sheet numbers from
    // them as it opens.
    GameManager::Instance().Wallet()->SetWalletItem(WalletItem::MaxLevelEng, max);
    RegisterMapScene();
    engine::Scenes().LoadScene(kMapScene);
    fresh->Step(2);
    engine::GameObject* canvas = engine::GameObject::Find("MapCanvas");
    map = canvas ? canvas->GetComponent<MapSceneController>() : nullptr;
    ASSERT_NE(map, nullptr);
  }
  engine::ScrollRect& Scroll() { return *map->mapScroll; }
  // Sheets are the children of the scroll content from top to bottom, so index 0 carries the
  // highest number.
  MapSheet* Sheet(size_t i) { return Scroll().content()->gameObject().GetChild(i)->GetComponent<MapSheet>(); }
  std::vector<int> SheetNumbers() {
    std::vector<int> n;
    for (size_t i = 0; i < MapSceneController::kSheets; ++i) n.push_back(Sheet(i)->sheetNum);
    return n;
  }
  size_t PoolSize() {
    return engine::GameObject::Find("MapPool")->GetComponent<GameMapPool>()->poolObjects.size();
  }
  // Looks through the live sheets and gives null when the level is on none of them, which lets the
  // recycling test use it to ask whether a level has been reached.
  LevelMapButton* Button(int level) {
    for (size_t i = 0; i < MapSceneController::kSheets; ++i)
      if (LevelMapButton* b = Sheet(i)->GetLevelMapButtonById(level)) return b;
    return nullptr;
  }
  // Glides toward higher levels (speed < 0) or lower ones for `frames` frames.
  void Glide(float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
      // The speed is set again before every frame, so the scroll rect's own slowing does not add
      // up over a long glide.
      Scroll().SetVelocity({0, speed});
      fresh->Step();
    }
  }
};

TEST_F(MapTest, SheetsAreNumberedFromTheCurrentLevelAndDressedByTheirRemainder) {
  struct Case {
    int current;
    std::vector<int> sheets;  // top to bottom
    bool scrolls;
  };
  // In these cases the bottom sheet is the level divided by six, rounded down, and at least 1:
  // level 11 gives 1, while 12 and 17 give 2. Levels 1 and 6 lie on sheet 1 at the very bottom, so
  // the map has nowhere to scroll.
  const Case cases[] = {{1, {4, 3, 2, 1}, false}, {6, {4, 3, 2, 1}, false}, {7, {4, 3, 2, 1}, true},
                        {11, {4, 3, 2, 1}, true}, {12, {5, 4, 3, 2}, true}, {17, {5, 4, 3, 2}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    Open(c.current, c.current);
    EXPECT_EQ(SheetNumbers(), c.sheets);
    if (!c.scrolls) {
      EXPECT_FLOAT_EQ(Scroll().verticalNormalizedPosition(), 0);
    }
    // The log line marks the end of the scroll. For the cases without one, the wait runs its full
    // 120 frames to show that the line does not come.
    EXPECT_EQ(fresh->StepUntil([&] { return fresh->Logged("Moving to levelButton completed"); }, 120),
              c.scrolls);
  }
  // The world is still that of the last case, level 17, with sheets 5, 4, 3 and 2. The layout
  // follows a remainder of the sheet number, 1 for sheet 5 and 0 for sheet 4.
  EXPECT_TRUE(fresh->Logged("SheetNum:5 => sheet_1"));
  EXPECT_TRUE(fresh->Logged("SheetNum:4 => sheet_0"));
  // Five sheets' worth of numbering is not needed to see the rule: sheet 4 starts after 3 * 6 = 18
  // levels, so its third button is 21, and sheet 3 starts after 12, which gives 15.
  EXPECT_EQ(Sheet(1)->mapButtons.at(2)->levelId, 21);  // the third button of sheet 4
  EXPECT_EQ(Sheet(2)->mapButtons.at(2)->levelId, 15);
  EXPECT_EQ(Sheet(2)->GetLevelMapButtonById(15)->levelNumber->text(), "15");
}

TEST_F(MapTest, ButtonsShowTheirStateAndOnlyOpenLevelsStartTheGame) {
  Open(9, 9);
  struct Case {
    int level;
    State state;
    const char* sprite;
  };
  const Case cases[] = {{3, State::passed, "map-level-passed"},
                        {9, State::current, "map-level-current"},
                        {10, State::closed, "map-level-closed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ASSERT_NE(Button(c.level), nullptr);
    EXPECT_EQ(Button(c.level)->levelState, c.state);
    EXPECT_EQ(Button(c.level)->buttonImage->sprite, c.sprite);
  }
  // The current level also stands out by size, checked against a passed button so that the exact
  // scale may change freely.
  EXPECT_GT(Button(9)->gameObject()->GetChild(0)->transform().localScale().x,
            Button(3)->gameObject()->GetChild(0)->transform().localScale().x);

  // An empty game scene is enough here, because the test looks at which scene is active and not at
  // what it holds.
  engine::Scenes().Register(kGameScene, [](engine::Scene&) {});
  Button(10)->PressButton();
  fresh->Step(3);
  EXPECT_EQ(engine::Scenes().activeScene().name(), kMapScene);
  EXPECT_EQ(objects->progress.replayed, 0);

  // The scene change takes some frames, hence the wait. The replayed level and the room are
  // checked after it, as both belong to starting a passed level again.
  Button(3)->PressButton();
  EXPECT_TRUE(fresh->StepUntil([&] { return engine::Scenes().activeScene().name() == kGameScene; }, 300));
  EXPECT_EQ(objects->progress.replayed, 3);
  EXPECT_EQ(GameManager::Instance().RoomController()->GetCurrentRoom(), RoomType::gameScene);
}

TEST_F(MapTest, TheScrollToTheCurrentLevelEndsAtItsComputedTarget) {
  // The levels cover the edges of sheets: 7 and 13 are first on theirs, 12 is last, and 4999 = 833
  // * 6 + 1 opens sheet 834, far from the start.
  for (int current : {7, 12, 13, 29, 4999}) {
    SCOPED_TRACE(current);
    Open(current, current);
    ASSERT_TRUE(fresh->StepUntil([&] { return fresh->Logged("Moving to levelButton completed"); }, 120));
    // The target is asked for after the scroll has ended, from the button as it then lies. It is a
    // share of the scroll range, so it must stay within 0 and 1.
    const float target = map->TargetPositionFor(*Button(current));
    EXPECT_GE(target, 0);
    EXPECT_LE(target, 1);
    EXPECT_NEAR(Scroll().verticalNormalizedPosition(), target, 1e-3);
  }
}

TEST_F(MapTest, RecyclingReachesLevelFiveThousandAndBackWithTheSameObjects) {
  Open(1, 1);
  Glide(30000, 30);  // toward lower levels at the first sheet: nothing to recycle
  EXPECT_EQ(SheetNumbers(), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(map->swapCounter, 0);

  // The two sheets renumbered at a recycle swap their decoration layouts, so the pool grows while the
  // first recycles fill it and never after.
  int frames = 0;
  while (map->swapCounter < 2 && frames++ < 1000) Glide(-30000, 1);
  const size_t pool = PoolSize();
  while (!Button(5000) && frames++ < 20000) {
    Glide(-30000, 1);
    // Checked after every frame, so a recycle that left a gap or a repeated number shows at the
    // frame where it happened.
    const std::vector<int> n = SheetNumbers();
    ASSERT_TRUE(n[0] == n[1] + 1 && n[1] == n[2] + 1 && n[2] == n[3] + 1) << n[0] << " " << n[3];
    ASSERT_EQ(PoolSize(), pool) << "a recycled sheet takes its objects back from the pool";
  }
  ASSERT_NE(Button(5000), nullptr);
  // A recycle moves two sheets, so the bottom number grows by 2 from 1. Level 5000 is on sheet
  // 834; with sheets 834 to 831 live, the counter is (831 - 1) / 2 = 415.
  EXPECT_EQ(map->swapCounter, (SheetNumbers()[3] - 1) / 2);

  while (map->swapCounter > 0 && frames++ < 40000) Glide(30000, 1);
  // Thirty more frames against the lower end show that nothing is recycled past sheet 1.
  Glide(30000, 30);
  EXPECT_EQ(SheetNumbers(), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(PoolSize(), pool);
}

// The level whose pass earns the next fish carries its picture: the first fish (goldFish, seven levels
// from level 1) on level 7, the next (blueYellowFish, nine levels from level 8) on level 16 once the first
// is owned; one marker on the map, on the button's sheet above the button.
TEST_F(MapTest, TheLevelThatEarnsTheNextFishCarriesItsPicture) {
  struct Owned {
    AquariumUnitType type;
    int progress;
    bool complete;
  };
  struct Case {
    int current;
    std::vector<Owned> stored;
    int fishLevel;
    AquariumUnitType type;
  };
  // The fish level is the current level plus the levels still missing, less one: 1 + 7 - 1 = 7,
  // then 4 + (7 - 3) - 1 = 7, then 8 + 9 - 1 = 16.
  const Case cases[] = {
      {1, {}, 7, AquariumUnitType::goldFish},
      {4, {{AquariumUnitType::goldFish, 3, false}}, 7, AquariumUnitType::goldFish},
      {8, {{AquariumUnitType::goldFish, 7, true}}, 16, AquariumUnitType::blueYellowFish},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    Open(c.current, c.current);
    std::vector<StoredAquariumUnit> stored;
    for (const Owned& o : c.stored) stored.emplace_back(o.type, o.progress, o.complete);
    AquariumUnits::SaveStoreUnits(stored);
    // Open dressed the sheets before any fish was stored, so they are set up again under their own
    // numbers to place the marker by the saved units.
    for (size_t i = 0; i < MapSceneController::kSheets; ++i) Sheet(i)->Setup(Sheet(i)->sheetNum);
    const std::optional<NextFish> next = NextFishLevel(c.current);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->level, c.fishLevel);
    EXPECT_EQ(next->unitType, c.type);
    int markers = 0;
    // Inactive objects are left out of the count, and empty references are skipped.
    for (size_t i = 0; i < MapSceneController::kSheets; ++i)
      for (const engine::Ref<MapObject>& o : Sheet(i)->mapObjects)
        markers += o && o->objectId == kMapFishId && o->gameObject()->activeInHierarchy();
    EXPECT_EQ(markers, 1);
    LevelMapButton* button = Button(c.fishLevel);
    ASSERT_NE(button, nullptr);
    // The marker is looked up under the button's parent, which makes the two local positions below
    // directly comparable.
    engine::GameObject* fish =
        button->gameObject()->parent()->FindChild("Fish" + std::to_string(c.fishLevel));
    ASSERT_NE(fish, nullptr);
    EXPECT_TRUE(fish->activeInHierarchy());
    EXPECT_FLOAT_EQ(
        fish->transform().localPosition().y,
        button->transform().localPosition().y + button->transform().sizeDelta().y / 2 + kMapFishAbove);
    EXPECT_FLOAT_EQ(fish->transform().localPosition().x, button->transform().localPosition().x);
    EXPECT_NE(fish->GetComponentInChildren<SkeletonGraphic>()->FindBone("Body"), nullptr);
  }
  // Every ordinary fish owned: no marker.
  std::vector<StoredAquariumUnit> all;
  // Special fish are passed over because they do not count towards the next fish on the map.
  for (const UnitSettings& row : AquariumSettings{}.GetSortedByOrderUnitsList())
    if (!IsSpecialFish(row.unitType)) all.emplace_back(row.unitType, row.levelsCount, true);
  AquariumUnits::SaveStoreUnits(all);
  EXPECT_FALSE(NextFishLevel(40));
}

TEST_F(MapTest, TheSpaceJumpIsADeveloperAidOnly) {
  Open(1, 1);
  fresh->TapKey(engine::KeyCode::Space);
  fresh->Step();
  EXPECT_FLOAT_EQ(Scroll().verticalNormalizedPosition(), 0);
  DevelopMode::TurnDevelopMode(true);
  // The values are in the order of the presses, so the two positions are reached by successive
  // taps.
  for (float expected : {map->v2, map->v1}) {
    fresh->TapKey(engine::KeyCode::Space);
    fresh->Step();
    EXPECT_NEAR(Scroll().verticalNormalizedPosition(), expected, 1e-3);
  }
}

}  // namespace
}  // namespace tg
