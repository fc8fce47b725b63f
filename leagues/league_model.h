// The league's records: a table (`League`) of users (`LeagueUser`) with their points per
// event (`EventPoint`), and the running league games (`LeagueGame`, the tournament "coreTournament")
// with their countdowns in the timer manager.
//
// Ranking: every place, zone, leaderboard and settlement in the subsystem is the order of
// `League::GetUserList(event)`: points descending, equal points in stored order (a stable sort).
//
// The user objects of one `League` are shared (std::shared_ptr): every list that GetUserList returns
// holds the same objects, so points set through such a list land in that table; a settled tournament
// moves the same objects into the new table.
//
// What the model reads of the rest of the game goes through `LeagueEnv` (one per engine context): the
// hub's services by default, replaceable by tests.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_language.h"
#include "engine/format/enum_names.h"
#include "engine/json/record.h"

namespace tg {

class ITimerManager;
class IWallet;
struct LeagueSettings;
struct Timer;
struct TempVariables;

#define TG_LEAGUE_EVENT_NAMES(X) X(none) X(coreTournament) X(eloBattle) X(pointsBattle)
TG_ENUM(LeagueEventName, TG_LEAGUE_EVENT_NAMES)

inline constexpr const char* kCoreTournament = "coreTournament";
inline constexpr const char* kCoreTournamentTitle = "Турнир на прохождение";
inline constexpr const char* kPlayerUserId = "PLAYER";
inline constexpr const char* kRealUserId = "REAL";

// The points of one user in one event; a user has at most one per event id.
struct EventPoint {
  std::string eventId;
  int points = 0;
  TG_RECORD(eventId, points)
};

struct LeagueUser {
  std::string id;        // "PLAYER", "REAL" (a real duel opponent) or empty (a bot)
  std::string username;  // for the player refreshed from the player identity on every read
  int avatarId = 0;      // index into the avatar library; refreshed like username
  std::vector<EventPoint> eventPoints;
  int power = 0;  // 0..100: the percentage chance to score in one simulation step; the duel strength
  int wins = 0;
  int loses = 0;
  int draws = 0;
  TG_RECORD(id, username, avatarId, eventPoints, power, wins, loses, draws)

  // 0 without an entry for the event.
  int GetPointByEvent(std::string_view eventId) const;
  // Appends an entry at the end when there is none.
  void SetEventPoints(int points, std::string_view eventId);
  // Removes the event's entry when present (the name is kept as the duels call it).
  void RemoveEventPoins(std::string_view eventId);
  bool IsPlayer() const { return id == kPlayerUserId; }
  bool IsReal() const { return id == kRealUserId; }
};

using LeagueUserPtr = std::shared_ptr<LeagueUser>;
using LeagueUserList = std::vector<LeagueUserPtr>;

// The player's own name and avatar (the player profile): the player's row of every table shows them.
// Set by the accounts side (LeagueController::SetPlayerIdentity); without one the stored row is kept.
struct PlayerIdentity {
  std::string username;
  int avatarId = 0;
};

// One table, stored as the JSON record "League_" + id: {"name","id","users":[...],
// "simulateIterationPerHour"}.
class League {
 public:
  std::string name;  // the tier asset's name
  std::string id;    // the tier's stringId
  LeagueUserList users;
  int simulateIterationPerHour = 3;

  // A new list of the same user objects, the player's row refreshed first; ordered by that event's
  // points (highest first, ties in stored order) or, with no event, in stored order.
  LeagueUserList GetUserList(std::string_view eventNameForSort = {}) const;
  LeagueUserPtr GetPlayer() const;
  // 1-based place in GetUserList(eventId); 0 without a player.
  int GetPlayerPos(std::string_view eventId) const;
  // A user other than the player, drawn uniformly: an integer draw over all indices, again while it is
  // the player; null (logged) when the table holds no bot, where the redraw would never end.
  LeagueUserPtr GetRandomUser() const;
  LeagueUserPtr GetUserByName(std::string_view name) const;
  // The tier whose stringId is id; the lowest tier for an unknown id.
  const LeagueSettings& GetLeagueSettings() const;
  // Logs "{0} {1} {2}" (place, name, points) per user in that event's order.
  void Print(std::string_view eventName) const;

  std::string ToJSON() const;
  // Overwrites the fields; false (with the parser's message) when the text does not read.
  bool LoadFromJSON(std::string_view json, std::string* error = nullptr);
  // A full copy with users of its own (through the JSON form, as the forecast's copy).
  League Copy() const;
};

// A running event of the league with its countdown under the timer id id + "_timer".
struct LeagueGame {
  std::string id;    // a LeagueEventName name
  std::string name;  // the title; the tournament's is kCoreTournamentTitle
  double duration = 0;
  double startDate = 0;  // UTC unix seconds
  bool closed = false;
  TG_RECORD(id, name, duration, startDate, closed)

  std::string GetTimerName() const { return id + "_timer"; }
  // The timer manager's timer, or null (also without a timer manager).
  Timer* GetTimer() const;
  // Seconds left, 0 without a timer.
  double GetLeftTime() const;
  // The timer exists and is up.
  bool IsTimeUp() const;
  // duration := d when d > 0; startDate := now; closed := false; the timer (re)started with duration.
  // The caller saves the games list.
  void Restart(double duration);
};

struct LeagueGamesStored {
  std::vector<LeagueGame> games;
  TG_RECORD(games)
};

// The running games, stored as "LeagueGames".
class LeagueGamesController {
 public:
  static constexpr const char* kStorageKey = "LeagueGames";

  // The games controller of the context's LeagueController, or null.
  static LeagueGamesController* Get();

  LeagueGame* GetGameById(std::string_view gameId) const;
  // Appends the object unless that very object is in the list, and saves.
  void AddNewGame(std::shared_ptr<LeagueGame> game);
  void Load();
  void Save() const;
  const std::vector<std::shared_ptr<LeagueGame>>& GetAllGames() const { return gameList_; }
  void ClearAllGames();
  void RestoreGames(const std::vector<LeagueGame>& games);

 private:
  std::vector<std::shared_ptr<LeagueGame>> gameList_;
};

// What the league model reads of the rest of the game. Each member may be replaced (tests); an unset
// member, or a hub service that is absent, gives the fallback named.
struct LeagueEnv {
  std::function<int()> currentLevelId;                // the hub's current crossword level; 0
  std::function<GameLanguage()> language;             // the hub's game language; Russian
  std::function<ITimerManager*()> timers;             // the hub's timer manager, else TimerManager::Find()
  std::function<IWallet*()> wallet;                   // the hub's wallet; null (a prize is then logged)
  std::function<tg::TempVariables*()> tempVariables;  // the hub's; null
  std::function<std::string(const std::string&)> translate;  // tg::Translate

  int CurrentLevelId() const;
  GameLanguage Language() const;
  ITimerManager* Timers() const;
  IWallet* Wallet() const;
  tg::TempVariables* Temp() const;
  std::string Translate(const std::string& key) const;

  // The context's environment (made on first use with every member unset).
  static LeagueEnv& Current();
};

}  // namespace tg
