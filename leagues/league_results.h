// Tournament end and results: the settlement of an ended tournament, the place prize, the
// result texts, and the text of the time left in a tournament.
//
// The settlement and the prize are one commit: CalcLeagueResults writes the new table, the current id,
// the restarted tournament, the player's new place and the prize (30/25/20 "TournamentCoins" for places
// 1/2/3) inside one engine::PrefsBatch, so a stop at any moment keeps all of it or none. The end window
// only shows the prize (`PlayerLeagueFinalInfo::prize`, already credited): it must not credit it again.
#pragma once

#include <string>
#include <vector>

#include "core/game_entity_type.h"
#include "core/game_language.h"
#include "engine/format/enum_names.h"
#include "leagues/league_model.h"
#include "leagues/league_settings.h"

namespace tg {

#define TG_PLAYER_LEAGUE_FINAL_STATUSES(X) X(stayed) X(stayedWin) X(stayedLose) X(goesNext) X(goesDown)
TG_ENUM(PlayerLeagueFinalStatus, TG_PLAYER_LEAGUE_FINAL_STATUSES)

struct PlayerLeagueFinalInfo {
  LeagueSettings oldLeagueSettings;
  LeagueSettings newLeagueSettings;
  PlayerLeagueFinalStatus playerFinalStatus = PlayerLeagueFinalStatus::stayed;
  LeagueUserList oldLeagueUses;      // the ended table in final ranking, best first
  std::vector<int> oldLeaguePoints;  // their final points, by the same index (the users now read 0)
  LeagueUserList newLeagueUses;      // the new table in stored order (points already 0)
  LeagueUserList winners;            // the promotion group
  LeagueUserList losers;             // the demotion group
  int playerPos = 0;                 // 1-based final place in the ended table (0 without a player)
  int newPlayerPos = 0;              // 1-based place in the new table ("LeagueOldPlayerPos_coreTournament")
  // The place prize, credited with the settlement (amount 0 below place 3).
  GameEntityType prizeType = GameEntityType::tournamentCoin;
  int prizeAmount = 0;
  bool valid = false;  // false when nothing was settled (no tournament game)
};

// "LeagueOldPlayerPos_" + event.
inline std::string LeagueOldPlayerPosKey(std::string_view eventName) {
  return "LeagueOldPlayerPos_" + std::string(eventName);
}

// 30, 25, 20 for places 1, 2, 3; 0 otherwise.
int GetPrizeForPlace(int place);

// Settles the current table (see the header). The callers check that the tournament timer
// is up; without a "coreTournament" game nothing is settled (valid = false).
PlayerLeagueFinalInfo CalcLeagueResults();

// The groups of a ranked table (exposed for tests and for drawing the table).
struct SettlementSplit {
  LeagueUserList winners, stayers, losers;
};
SettlementSplit SplitForSettlement(const LeagueUserList& ranked, const LeagueSettings& tier);

// Translation keys of the results page and of the end window by status.
const char* GetResultMessageKey(PlayerLeagueFinalStatus status);  // leagueStay / leagueNext / leagueBack
const char* GetEndWindowMessageKey(
    PlayerLeagueFinalStatus status);  // leagueStay2 / leagueNext2 / leagueBack2
// Every "X&X" of the text becomes "<color=#FFFFFF>#{place}</color>" (seven F's, as once written, is
// no colour).
std::string FormatEndWindowMessage(const std::string& text, int place);

// Remaining time.
#define TG_TIME_TYPES(X) X(day) X(hour) X(minute) X(second)
TG_ENUM(TimeType, TG_TIME_TYPES)
// English: the unit's name, "s" appended unless amount is 1. Russian: the three forms by the Russian
// plural rule.
std::string GetCorrectEndingTime(int amount, TimeType unit, GameLanguage language);
// "{amount} {unit}": whole days when ≥ 1 day, else whole hours, else the minutes, else the seconds.
std::string GetTournamentRemainingTimeText(double remainingTime, GameLanguage language);
// In the game language (LeagueEnv); the TimerListener's remainingTimeText for TimeFormat::custom.
std::string GetTournamentRemainingTimeText(double remainingTime);

}  // namespace tg
