// The cloud-save record of the current game. It holds what the core already keeps (wallet amounts, the
// highest levels, league, statistics, install id); the other stores join it as their subsystems land.
#pragma once

#include <string>
#include <vector>

#include "core/stat_controller.h"
#include "engine/json/record.h"

namespace tg {

struct SavedGame {
  int coins = 0;
  int tournamentCoins = 0;
  int duelCoins = 0;
  int rockets = 0;
  int targets = 0;
  int cannonBombs = 0;
  int maxLevelRus = 0;
  int maxLevelEng = 0;
  std::string currentLeagueId;
  std::vector<StatItem> stats;
  std::string playerId;
  TG_RECORD(coins, tournamentCoins, duelCoins, rockets, targets, cannonBombs, maxLevelRus, maxLevelEng,
            currentLeagueId, stats, playerId)
};

namespace SaveLoadGame {
SavedGame GetSaveOfCurrentGame();
// Writes the record into the game's stores and restores the statistics.
void ApplySavedToCurrentGame(const SavedGame& saved);
}  // namespace SaveLoadGame

}  // namespace tg
