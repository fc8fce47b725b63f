// The league game of the core tournament ("coreTournament"): the level-result window shows its league
// points page while it runs.
#pragma once

namespace tg {

struct LeagueGame;

// The running core tournament, or null.
const LeagueGame* FindCoreTournament();
// Starts the core tournament unless it runs. Tournaments come with the league subsystem; until then this
// only logs.
void CreateCoreTournament();

}  // namespace tg
