// The hub of a test world built as far as its game objects (wallet, crossword progress, level flow):
// the frames before the settings update, with a remote configuration that never leaves the machine.
#pragma once

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/settings_controller.h"
#include "engine/core/event.h"
#include "engine/testing/world.h"
#include "tests/core/fake_remote_config.h"

namespace tg::testing {

// A crossword progress that only holds its current level, and game objects that have only it.
struct LevelProgress final : IPlayerProgress {
  int level = 1;
  int replayed = 0;  // the last level replayed, 0 for none
  int GetCurrentLevelId() const override { return level; }
  void SetCurrentLevelId(int id) override { level = id; }
  void ReplayLevel(int id) override { replayed = id; }
};

struct LevelObjects final : IGameObjects {
  LevelProgress progress;
  void Setup() override {}
  tg::AnagramLoader* AnagramLoader() override { return nullptr; }
  tg::DictionaryManager* DictionaryManager() override { return nullptr; }
  IPlayerProgress* PlayerProgress() override { return &progress; }
  tg::AquariumUnits* AquariumUnits() override { return nullptr; }
  tg::RewardedGiftController* RewardedGiftController() override { return nullptr; }
  ILeagueController* LeagueController() override { return nullptr; }
  tg::AchievementsController* AchievementsController() override { return nullptr; }
  tg::GameTasksController* GameTasksController() override { return nullptr; }
  void UpdateByLanguage() override {}
};

// Null when the objects were not built within 200 frames.
inline GameManager* BuildHubObjects(engine::testing::World& world) {
  InstallFakeRemoteConfig();
  auto* hub = static_cast<GameManager*>(&GameManager::Instance());
  hub->CreateAdController();
  *SettingsController::Current().settings.Field(SettName::serviceSettings) =
      R"({"checkInternetUrl":"http://127.0.0.1:9/"})";
  bool built = false;
  engine::Subscription sub = hub->OnGameObjectsSetupCompleted().Subscribe([&] { built = true; });
  hub->Create({});
  return world.StepUntil([&] { return built; }, 200) ? hub : nullptr;
}

}  // namespace tg::testing
