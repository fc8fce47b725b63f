// The game-wide objects built at start-up and rebuilt, where they depend on it, when the game language
// changes.
#pragma once

#include <memory>

#include "core/player_progress_interface.h"

namespace tg {

class LeagueController;
class RewardedGiftController;
class AnagramLoader;
class DictionaryManager;
class AquariumUnits;
class AchievementsController;
class GameTasksController;

class IGameObjects {
 public:
  virtual ~IGameObjects() = default;
  virtual void Setup() = 0;
  virtual tg::AnagramLoader* AnagramLoader() = 0;
  virtual tg::DictionaryManager* DictionaryManager() = 0;
  virtual IPlayerProgress* PlayerProgress() = 0;
  virtual tg::AquariumUnits* AquariumUnits() = 0;
  virtual tg::RewardedGiftController* RewardedGiftController() = 0;
  virtual tg::LeagueController* LeagueController() = 0;
  virtual tg::AchievementsController* AchievementsController() = 0;
  virtual tg::GameTasksController* GameTasksController() = 0;
  virtual void UpdateByLanguage() = 0;
};

// The crossword and meta-game objects are added here as their subsystems are built; until then their
// getters give null.
class GameObjects final : public IGameObjects {
 public:
  GameObjects();
  ~GameObjects() override;

  void Setup() override;
  tg::AnagramLoader* AnagramLoader() override { return anagramLoader_.get(); }
  tg::DictionaryManager* DictionaryManager() override { return dictionaryManager_.get(); }
  IPlayerProgress* PlayerProgress() override { return playerProgress_.get(); }
  tg::AquariumUnits* AquariumUnits() override { return nullptr; }
  tg::RewardedGiftController* RewardedGiftController() override { return rewardedGift_.get(); }
  tg::LeagueController* LeagueController() override { return leagueController_.get(); }
  tg::AchievementsController* AchievementsController() override { return nullptr; }
  tg::GameTasksController* GameTasksController() override { return nullptr; }
  void UpdateByLanguage() override;

  // Start-up loads the aquarium units here (build step 7).
  void LoadAquariumUnits() {}

 private:
  std::unique_ptr<tg::RewardedGiftController> rewardedGift_;
  std::unique_ptr<tg::AnagramLoader> anagramLoader_;
  std::unique_ptr<tg::LeagueController> leagueController_;
  std::unique_ptr<tg::DictionaryManager> dictionaryManager_;
  std::unique_ptr<IPlayerProgress> playerProgress_;
};

}  // namespace tg
