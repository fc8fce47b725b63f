/*
 * Builds and owns the long-lived subsystem objects and hands out raw pointers to them, so callers
 * must not delete what they get. Setup creates the objects one after another and ends with the
 * language refresh. The aquarium units come separately, through LoadAquariumUnits, and live on a
 * scene object instead of in a unique_ptr.
 */
#include "hub/game_objects.h"

#include "core/game_manager.h"
#include "crossword/player_progress.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "leagues/league_controller.h"
#include "meta/aquarium_units.h"
#include "meta/fish_art.h"
#include "meta/achievements_controller.h"
#include "meta/game_tasks_controller.h"
#include "monetisation/rewarded_gift_controller.h"

namespace tg {

// Defined here, where the included headers complete the owned types: unique_ptr needs that to
// delete them, and the class header only forward-declares LeagueController.
GameObjects::GameObjects() = default;
GameObjects::~GameObjects() = default;

void GameObjects::Setup() {
  engine::Log::Info("Настраиваем GameObjects...");
  rewardedGift_ = std::make_unique<tg::RewardedGiftController>();
  crossword_.Setup();
  leagueController_ = std::make_unique<tg::LeagueController>();
  leagueController_->Init();
  achievements_ = std::make_unique<tg::AchievementsController>();
  achievements_->Load();
  gameTasks_ = std::make_unique<tg::GameTasksController>();
  // Without a stat controller the tasks object still exists, but its Init is not called.
  if (tg::StatController* stats = GameManager::Instance().StatController()) gameTasks_->Init(*stats);
  UpdateByLanguage();
}

IPlayerProgress* GameObjects::PlayerProgress() {
  return crossword_.PlayerProgress();
}

ILeagueController* GameObjects::LeagueController() {
  return leagueController_.get();
}

void GameObjects::LoadAquariumUnits() {
  // A repeated call stops here while the reference still resolves, so no second holder is made.
  if (aquariumUnits_.get()) return;
  engine::GameObject* holder = engine::GameObject::Create("AquariumUnits");
  engine::DontDestroyOnLoad(holder);
  tg::AquariumUnits* units = holder->AddComponent<tg::AquariumUnits>();
  units->aquariumUnits = MakeAquariumUnitAssets();
  aquariumUnits_ = units;
}

void GameObjects::UpdateByLanguage() {
  crossword_.UpdateByLanguage();
}

}  // namespace tg
