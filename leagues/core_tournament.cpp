/*
 * Forwards both calls to the LeagueController, looked up anew each time, so without one the query
 * returns null and the creation only logs an error.
 */
#include "leagues/core_tournament.h"

#include "engine/core/log.h"
#include "leagues/league_controller.h"

namespace tg {

const LeagueGame* FindCoreTournament() {
  LeagueController* leagues = LeagueController::Find();
  return leagues ? leagues->GetCoreTournament() : nullptr;
}

void CreateCoreTournament() {
  if (LeagueController* leagues = LeagueController::Find())
    leagues->CreateCoreTournament();
  else
    engine::Log::Error("CreateCoreTournament: нет LeagueController, турнир не создан.");
}

}  // namespace tg
