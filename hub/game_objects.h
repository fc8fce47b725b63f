// The game-wide objects of every subsystem.
#pragma once

#include <memory>

#include "core/i_game_objects.h"
#include "crossword/crossword_objects.h"
#include "engine/core/object.h"

namespace tg {

class LeagueController;

// The meta-game objects are added here as their subsystem is built; until then their getters give null.
class GameObjects final : public IGameObjects {
 public:
  GameObjects();
  ~GameObjects() override;

  void Setup() override;
  tg::AnagramLoader* AnagramLoader() override { return crossword_.AnagramLoader(); }
  tg::DictionaryManager* DictionaryManager() override { return crossword_.DictionaryManager(); }
  IPlayerProgress* PlayerProgress() override;
  tg::AquariumUnits* AquariumUnits() override { return aquariumUnits_.get(); }
  tg::RewardedGiftController* RewardedGiftController() override { return rewardedGift_.get(); }
  ILeagueController* LeagueController() override;
  tg::AchievementsController* AchievementsController() override { return achievements_.get(); }
  tg::GameTasksController* GameTasksController() override { return gameTasks_.get(); }
  void UpdateByLanguage() override;

  // Start-up loads the aquarium units here (build step 7): a holder kept across scenes.
  void LoadAquariumUnits();

 private:
  std::unique_ptr<tg::RewardedGiftController> rewardedGift_;
  CrosswordObjects crossword_;
  std::unique_ptr<tg::LeagueController> leagueController_;
  std::unique_ptr<tg::AchievementsController> achievements_;
  std::unique_ptr<tg::GameTasksController> gameTasks_;
  engine::Ref<tg::AquariumUnits> aquariumUnits_;
};

}  // namespace tg
