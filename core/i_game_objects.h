// The game-wide objects that the hub builds at start-up and rebuilds, where they depend on it, when the
// game language changes. The hub's wiring (hub/game_objects.h) makes them; each getter gives null for an
// object that the running build has not made.
#pragma once

#include "core/i_player_progress.h"

namespace tg {

class ILeagueController;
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
  virtual ILeagueController* LeagueController() = 0;
  virtual tg::AchievementsController* AchievementsController() = 0;
  virtual tg::GameTasksController* GameTasksController() = 0;
  virtual void UpdateByLanguage() = 0;
};

}  // namespace tg
