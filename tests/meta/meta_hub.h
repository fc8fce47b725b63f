// The hub of a meta test: the window layer's parts, and game objects with a level counter in place of the
// crossword progress, the achievements and the game tasks, built as the game builds them.
#pragma once

#include <memory>

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "meta/achievements_controller.h"
#include "meta/game_tasks_controller.h"
#include "tests/core/hub_objects.h"
#include "ui/ui_parts.h"

namespace tg::testing {

class MetaObjects final : public IGameObjects {
 public:
  void Setup() override {
    achievements.Load();
    if (StatController* stats = GameManager::Instance().StatController()) tasks.Init(*stats);
  }
  tg::AnagramLoader* AnagramLoader() override { return nullptr; }
  tg::DictionaryManager* DictionaryManager() override { return nullptr; }
  IPlayerProgress* PlayerProgress() override { return &progress; }
  tg::AquariumUnits* AquariumUnits() override { return nullptr; }
  tg::RewardedGiftController* RewardedGiftController() override { return nullptr; }
  ILeagueController* LeagueController() override { return nullptr; }
  tg::AchievementsController* AchievementsController() override { return &achievements; }
  tg::GameTasksController* GameTasksController() override { return &tasks; }
  void UpdateByLanguage() override {}

  LevelProgress progress;
  tg::AchievementsController achievements;
  tg::GameTasksController tasks;
};

class MetaParts final : public UiParts {
 public:
  std::unique_ptr<IGameObjects> MakeGameObjects() override { return std::make_unique<MetaObjects>(); }
};

// The hub's game objects, or null when the hub did not build them.
inline MetaObjects* BuildMetaHub(engine::testing::World& world) {
  GameManager::InstallParts(std::make_unique<MetaParts>());
  GameManager* hub = BuildHubObjects(world);
  return hub ? dynamic_cast<MetaObjects*>(hub->GameObjects()) : nullptr;
}

}  // namespace tg::testing
