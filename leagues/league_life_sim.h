// League points and the bot simulation: the player's points of a level, the rolling history
// of those points, the catch-up of the bots by levels and by hours, the forecast for the notification
// planner, the duel difficulty and the older whole-league simulation.
//
// Random numbers are the engine's one generator: integer draws exclude the upper bound, float draws
// include both; the draw orders below are behaviour, and the forecast's seed is replayed by the next
// catch-up by hours. "Rounded" is to the nearest integer with halves to the even neighbour (RoundHalfEven).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/battle_result_type.h"
#include "engine/json/record.h"
#include "leagues/league_model.h"

namespace tg {

class LeagueController;
struct LeagueSettings;

// Nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4, −2.5 → −2); saturates at the int range.
int RoundHalfEven(double value);

// The three parts of a level's league points. Letters are counted in
// characters (code points), not UTF-8 bytes.
struct LevelPoints {
  int progress = 100;
  int letters = 0;  // the lengths of the board words found in the level
  int extra = 0;    // the lengths of the extra words found in the level
  int Total() const { return progress + letters + extra; }
};
LevelPoints CalcLevelPoints(const std::vector<std::string>& boardWords,
                            const std::vector<std::string>& extraWords);

// "LeaguePointsHistory": the player's last level totals, oldest first.
struct ResultPointsHistory {
  static constexpr const char* kStorageKey = "LeaguePointsHistory";
  std::string pathName = kStorageKey;
  int maxLength = 5;
  std::vector<int> pointsHistory;
  TG_RECORD(pathName, maxLength, pointsHistory)

  // GameStateTools.GetLeaguePointsHistory(): a new history read from "LeaguePointsHistory".
  static ResultPointsHistory GetLeaguePointsHistory();
  void Load(const std::string& path);
  // Logs an error and stores nothing with an empty pathName.
  void Save() const;
  void AddPoints(int points);
  // Integer mean (truncated); 0 when empty.
  int GetAverageValue() const;
  // GetAverageValue(), 105 when that is 0 (what the catch-up and the forecast use).
  int GetAverageOrDefault() const;
};

// "SimLeagueCoreStored" / "SimLeagueStored".
struct LeagueLifeSimSave {
  static constexpr const char* kCoreKey = "SimLeagueCoreStored";
  static constexpr const char* kOlderKey = "SimLeagueStored";
  double lastCheckDate = 0;
  int playerLevelId = 0;
  TG_RECORD(lastCheckDate, playerLevelId)
};

// "LeagueSimulatorResults_" + event: the forecast.
struct LeagueSimulatorResults {
  int randomSeed = -1;
  int averagePlayerPoints = 0;
  int iterationsPerHour = 3;
  int timeToOutFirstPlace = -1;
  int timeToOutPromotionZone = -1;
  int timeToEnterDemotionZone = -1;
  bool playerInDemotionZone = false;
  int timeOfFinal = -1;
  TG_RECORD(randomSeed, averagePlayerPoints, iterationsPerHour, timeToOutFirstPlace, timeToOutPromotionZone,
            timeToEnterDemotionZone, playerInDemotionZone, timeOfFinal)

  static std::string KeyFor(std::string_view eventName) {
    return "LeagueSimulatorResults_" + std::string(eventName);
  }
  void Save(std::string_view eventName) const;
  // Overwrites from the record; a missing record leaves the object as it is.
  void Load(std::string_view eventName);
};

// "prediction_" + event: defined by the game, not used.
struct LeaguePlayerPlacePrediction {
  int timeForOutOfPromotionZoneInHours = -1;
  int timeForOutOfFirstPlaceInHours = -1;
  int timeForEnterToDemotionZoneInHours = -1;
  TG_RECORD(timeForOutOfPromotionZoneInHours, timeForOutOfFirstPlaceInHours,
            timeForEnterToDemotionZoneInHours)
  void Save(std::string_view eventName) const;
  void Load(std::string_view eventName);
};

struct TimeRule {
  int dropAmount = 1;
  int maxGamesToPromotion = 5;
  int maxGamesToTop = 10;
};

#define TG_BATTLE_RESULTS_AB(X) X(winA) X(winB) X(draw)
TG_ENUM(BattleResultAB, TG_BATTLE_RESULTS_AB)

// The time simulation and the forecast's simulator, one per run (held by the LeagueController).
// The defaults are the scene's built-in values, except the two caps: the game's
// scenes leave maxRivalPoints at 0 (no cap) and set maxPromotionPoints to 2147483647 (no cap), so that
// every bot may gain in time steps, not only those ranked above the tier's nextCount.
class LeagueSimulator {
 public:
  std::string eventName = kCoreTournament;
  const LeagueSettings* leagueSettings = nullptr;
  int userCount = 20;
  int randomSeed = -1;
  int passedHours = 0;
  int iterationsPerHour = 1;
  int maxGamesToTop = 25;
  int maxGamesToPromotion = 10;
  int averagePlayerPoints = 109;
  int promotionPos = 5;
  int demotionPos = 0;
  int addPointsIteration = 1;
  int maxRivalPoints = 0;
  int maxPromotionPoints = 2147483647;
  int playerPoints = 0;
  League league;

  // league := table (the reference is kept as a copy's users: the same user objects); leagueSettings
  // := its tier.
  void SetLeague(const League& table);
  void SetRandomSeed() const;
  // Time steps on the table for `hours` hours at iterationsPerHour (at least 1), reseeding with seed
  // first (also −1); the three times of LeagueSimulatorResults, with zones by the settlement's rule.
  LeagueSimulatorResults Simulate(League& simLeague, int hours, int seed);
  void AddRandomPointsToUsers(League& table, int iterations);
  // A table of leagueSettings with the player (not saved); sets promotionPos and demotionPos.
  void CreateLeague(LeagueController& controller);
  // An editor aid: sets the two caps from the player's points, simulates passedHours, logs the gaps.
  void CalcIterationsPerHours();
};

// The outcome of a level's award (the points page's CalcPoints).
struct LevelAward {
  bool awarded = false;  // false: this level was already awarded (or no tournament runs)
  int placeBefore = 0;
  int placeAfter = 0;
  int points = 0;            // the player's tournament points after the award
  bool firstPoints = false;  // the tournament's first points of the player
  // "leagueResults" when the tournament timer is up, else "leaderboard" when the place improved or these
  // were the first points, else "".
  std::string nextPage;
};

namespace LeagueLifeSim {
inline constexpr const char* kLeaderboardPage = "leaderboard";
inline constexpr const char* kResultsPage = "leagueResults";

// The level award of a level's total: history, catch-up, the player's points, the next page. `awardToken`
// identifies the level's result (e.g. TempVariables::sessionLevelPassed): a second call with the token just
// awarded awards nothing, so a page that comes back cannot award a level twice.
LevelAward CalcPoints(int total, int awardToken);
// The catch-up by levels or by hours.
void SimCoreTournament(double forcePassedTime, int forcedNumOfPassedLevels);
void SetInitingPointsForLeague();
LeagueUserList& SetRandomPointsToUserList(LeagueUserList& users, std::string_view eventName,
                                          int averagePlayerPoints, int maxRivalPoints, int iterations,
                                          int randomSeed);
// The forecast; nothing (logged) without the tournament game or its timer.
void SimulateForPushes();

// Duel difficulty ("CrabGameDifficult").
inline constexpr const char* kCrabGameDifficultKey = "CrabGameDifficult";
int GetCrabGameDifficult();
void SetCrabGameDifficult(int value);
void CalcCrabGameBaseDifficultByResult(BattleResultType result);
int GetCrabGameDifficultByRivalPower(int power);
void SetStatsByBattleResult(LeagueUser& a, LeagueUser& b, BattleResultAB result);

// The older whole-league simulation ("SimLeagueStored").
void SimLeagueLife(int minPassedTimeInSeconds);
BattleResultAB SimBattle(const LeagueUser& a, const LeagueUser& b);
void CalcEloByBattleResultAB(LeagueUser& a, LeagueUser& b, BattleResultAB result, std::string_view eventName);
void CalcPointsByBattleResultAB(LeagueUser& a, LeagueUser& b, BattleResultAB result,
                                std::string_view eventName);
void StoreSimLife(const LeagueLifeSimSave& save);
}  // namespace LeagueLifeSim

}  // namespace tg
