#include "leagues/core_tournament.h"

#include "engine/core/log.h"
#include "leagues/league_controller.h"

namespace tg {

const LeagueGame* FindCoreTournament() {
  LeagueController* leagues = LeagueController::Find();
  return leagues ? leagues->GetGamesController().GetGameById(ToString(LeagueEventName::coreTournament))
                 : nullptr;
}

void CreateCoreTournament() {
  engine::Log::Info("CreateCoreTournament: лиги ещё не работают, турнир не создан.");
}

}  // namespace tg
