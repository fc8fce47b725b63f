// The league game of the core tournament ("coreTournament"), as the level-result window asks for it:
// the window shows its league points page while it runs.
#pragma once

namespace tg {

struct LeagueGame;

// The running core tournament, or null.
const LeagueGame* FindCoreTournament();
// Starts the core tournament (LeagueController::CreateCoreTournament) unless it runs.
void CreateCoreTournament();

}  // namespace tg
