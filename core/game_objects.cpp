/*
 * Builds the game-wide objects in Setup, which ends in UpdateByLanguage so that start-up and a
 * language change share one path.
 */
#include "core/game_objects.h"

#include "crossword/anagram_loader.h"
#include "crossword/dictionary_manager.h"
#include "crossword/player_progress.h"
#include "engine/core/log.h"
#include "leagues/league_controller.h"
#include "monetisation/rewarded_gift_controller.h"

namespace tg {

GameObjects::GameObjects() = default;
GameObjects::~GameObjects() = default;

void GameObjects::Setup() {
  engine::Log::Info("Настраиваем GameObjects...");
  rewardedGift_ = std::make_unique<tg::RewardedGiftController>();
  anagramLoader_ = std::make_unique<tg::AnagramLoader>();
  anagramLoader_->Setup();
  leagueController_ = std::make_unique<tg::LeagueController>();
  leagueController_->Init();
  // TODO(meta): the achievements are loaded and the game tasks initialised here.
  UpdateByLanguage();
}

// The anagram loader is kept and reloads its words, while the dictionary and the progress are
// replaced: pointers to those two must be fetched again afterwards.
void GameObjects::UpdateByLanguage() {
  dictionaryManager_ = std::make_unique<tg::DictionaryManager>();
  if (anagramLoader_) anagramLoader_->UpdateWordsByLanguage();
  playerProgress_ = std::make_unique<tg::PlayerProgress>();
}

}  // namespace tg
