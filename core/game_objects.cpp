#include "core/game_objects.h"

#include "engine/core/log.h"
#include "leagues/league_controller.h"
#include "monetisation/rewarded_gift_controller.h"

namespace tg {

GameObjects::GameObjects() = default;
GameObjects::~GameObjects() = default;

void GameObjects::Setup() {
  engine::Log::Info("Настраиваем GameObjects...");
  rewardedGift_ = std::make_unique<tg::RewardedGiftController>();
  // TODO(crossword): the level loader is created and set up here.
  leagueController_ = std::make_unique<tg::LeagueController>();
  leagueController_->Init();
  // TODO(meta): the achievements are loaded and the game tasks initialised here.
  UpdateByLanguage();
}

void GameObjects::UpdateByLanguage() {
  // TODO(crossword): a new dictionary, the level words of the language and a new crossword progress.
}

}  // namespace tg
