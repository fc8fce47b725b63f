// The hub's parts for crossword tests: the window layer's, and of the game objects the crossword's own.
#pragma once

#include <memory>

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "crossword/crossword_objects.h"
#include "crossword/player_progress.h"
#include "ui/ui_parts.h"

namespace tg::testing {

// One CrosswordObjects answers for the word list, the levels and the progress. The getters for
// aquarium, gift, league, achievements and tasks return null, so code run on this hub must cope
// without them.
class CrosswordGameObjects final : public IGameObjects {
 public:
  void Setup() override {
    objects.Setup();
    // The language pass comes after Setup, the order in which the progress tests drive a bare
    // CrosswordObjects as well.
    UpdateByLanguage();
  }
  tg::AnagramLoader* AnagramLoader() override { return objects.AnagramLoader(); }
  tg::DictionaryManager* DictionaryManager() override { return objects.DictionaryManager(); }
  IPlayerProgress* PlayerProgress() override { return objects.PlayerProgress(); }
  tg::AquariumUnits* AquariumUnits() override { return nullptr; }
  tg::RewardedGiftController* RewardedGiftController() override { return nullptr; }
  ILeagueController* LeagueController() override { return nullptr; }
  tg::AchievementsController* AchievementsController() override { return nullptr; }
  tg::GameTasksController* GameTasksController() override { return nullptr; }
  void UpdateByLanguage() override { objects.UpdateByLanguage(); }

  CrosswordObjects objects;
};

class CrosswordParts final : public UiParts {
 public:
  // Gives a new object on which Setup has not run yet; the caller owns it.
  std::unique_ptr<IGameObjects> MakeGameObjects() override { return std::make_unique<CrosswordGameObjects>(); }
};

// Before the hub builds.
inline void InstallCrosswordParts() {
  // Ownership of the parts passes to the hub.
  GameManager::InstallParts(std::make_unique<CrosswordParts>());
}

}  // namespace tg::testing
