#include "leagues/core_tournament.h"

#include "core/game_manager.h"
#include "core/game_objects.h"
#include "engine/core/log.h"
#include "leagues/league_controller.h"

namespace tg {

const LeagueGame* FindCoreTournament() {
  IGameObjects* objects = GameManager::Instance().GameObjects();
  LeagueController* leagues = objects ? objects->LeagueController() : nullptr;
  return leagues ? leagues->GetGamesController().GetGameById(ToString(LeagueEventName::coreTournament))
                 : nullptr;
}

void CreateCoreTournament() {
  engine::Log::Info("CreateCoreTournament: лиги ещё не работают, турнир не создан.");
}

}  // namespace tg
