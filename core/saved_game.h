// The cloud save's record: the player's progress in one JSON text (keys in the order below), written to
// the game service's saved game and offered for restore on another installation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/game_language.h"
#include "core/stat_controller.h"
#include "engine/json/record.h"

namespace tg {

struct SaveByLanguage {
  GameLanguage language = GameLanguage::Russian;
  int maxLevel = 0;
  int currentLevel = 0;
  int dragWordLevel = 0;
  int piratesLevel = 0;
  TG_RECORD(language, maxLevel, currentLevel, dragWordLevel, piratesLevel)
};

// A stored aquarium unit as the aquarium keeps it; its kind as the number of the aquarium's unit type.
struct SavedAquariumUnit {
  int unitType = 0;
  int currentProgress = 0;
  int maxProgress = 0;
  bool complete = false;
  TG_RECORD(unitType, currentProgress, maxProgress, complete)
};

struct SavedPlayerProfile {
  std::string username;
  int avatarId = 0;
  TG_RECORD(username, avatarId)
};

struct SavedGame {
  int coins = 0;
  int rockets = 0;
  int targets = 0;
  int cannonBombs = 0;
  int tournamentsCoins = 0;
  int duelCoins = 0;
  std::vector<SaveByLanguage> savesByLanguage;
  std::vector<SavedAquariumUnit> aquariumUnits;
  int leagueId = 0;
  SavedPlayerProfile playerProfile;
  std::vector<StatItem> stats;
  std::string playerId;
  TG_RECORD(coins, rockets, targets, cannonBombs, tournamentsCoins, duelCoins, savesByLanguage, aquariumUnits,
            leagueId, playerProfile, stats, playerId)

  // The first entry of that language, or none.
  std::optional<SaveByLanguage> GetSaveByLanguage(GameLanguage language) const {
    for (const SaveByLanguage& save : savesByLanguage)
      if (save.language == language) return save;
    return std::nullopt;
  }
};

}  // namespace tg
