// The league service: creates, loads and saves the player's table and the league games,
// and hands out bots for the tables and the duels. One per run, held by the game objects (the hub
// calls Init once); reached through LeagueController::Find().
//
// Records: "CurrentLeagueId" (the current tier's stringId), "League_" + stringId (one table per tier),
// "LeagueGames" (the games), the timer "coreTournament_timer".
//
// GetCurrentLeague never gives nothing. A missing or unreadable table record,
// or a current id of no tier (a remote support command, a cloud restore, a ladder changed by an
// update), logs the error and builds and saves a fresh table (of the stored tier, else of the start
// tier), so that no caller stops the game.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/i_league_controller.h"
#include "leagues/league_life_sim.h"
#include "leagues/league_model.h"
#include "leagues/league_settings.h"
#include "leagues/my_league.h"

namespace tg {

class LeagueController final : public ILeagueController {
 public:
  static constexpr const char* kLeagueKeyPrefix = "League_";

  LeagueController();
  ~LeagueController() override;
  LeagueController(const LeagueController&) = delete;
  LeagueController& operator=(const LeagueController&) = delete;

  // The hub's controller, else the last one made in this engine context; null when none exists.
  static LeagueController* Find();

  // Initialises the name source, reads "CurrentLeagueId" and builds the start table when none is stored
  // (or when the stored id has no tier or no record: see the header). Logs the current tier's name.
  void Init() override;
  // Builds and saves a full table of the tier (with the player) and makes it current.
  void CreateNewStartLeague();
  void CreateNewLeague(const LeagueSettings& settings);
  // false (nothing changes) when no tier has that id.
  bool CreateNewLeagueById(int id) override;
  const std::string& currentLeagueId() const override { return currentLeagueId_; }

  // A table of the tier with userCount users (names, powers, weak bots, the player at index 0); the weak bots
  // are clamped to the table (a settlement may ask for fewer users than losersCount).
  // `taken`: names of users who will join the table, which the fresh bots avoid.
  League CreateLeague(const LeagueSettings& tier, int userCount, bool createPlayer, bool save,
                      const std::unordered_set<std::string>& taken = {});

  // The tournament: creates "coreTournament" with the current tier's duration unless it exists.
  void CreateCoreTournament();
  std::shared_ptr<LeagueGame> CreateGameOrReturnExist(const std::string& gameName,
                                                      const std::string& titleName, double duration,
                                                      double startDate);
  LeagueGamesController& GetGamesController();
  // The running "coreTournament" game, or null.
  LeagueGame* GetCoreTournament();

  // The current table, parsed anew from its record (see the header's guard).
  League GetCurrentLeague();
  // The current table's tier (the lowest for an unknown id).
  const LeagueSettings& GetCurrentLeagueSettings() const;
  std::optional<League> LoadLeagueOrNull(const std::string& id) const;
  void SaveLeague(const League& league) const;
  std::string LoadCurrentLeagueId() const;
  void SaveCurrentLeagueStringId(const std::string& id);

  LeagueUserList GetLeaderBoardByGameId(std::string_view gameId);
  int GetPlayerPosByGameId(std::string_view gameId);
  // The player's row of the current table (refreshed from the identity), null without one.
  LeagueUserPtr GetPlayer();
  // A bot of the current table (GetRandomUser), null when it has none.
  LeagueUserPtr GetRandomRival();
  // A fresh bot near the player's tournament points for a duel (never put into a table): points
  // clamp(p + round(u × p), 0, INT_MAX) computed wide, u a float draw in −0.2..0.2; 15 when ≤ 0.
  LeagueUserPtr CreateLeagueUser();
  // count fresh bots (names distinct among them), power an integer draw in 10..39.
  LeagueUserList GetRandomUserList(int count, bool createAvatar, float boysValue,
                                   const std::unordered_set<std::string>& taken = {});
  static LeagueUserPtr MyLeagueUserToLeague(const MyLeagueUser& user);
  const AvatarLibrary& GetAvatarLibrary() { return myLeague_.GetAvatarLibrary(); }
  std::string AvatarSprite(int avatarId) override;
  MyLeagueController& myLeagueController() { return myLeague_; }
  // Cloud restore: a fresh table of the tier with that numeric id (the start tier for an unknown id)
  // and a fresh tournament.
  void RestoreLeague(int leagueId);

  // The player's name and avatar for every table read (the player profile); none keeps the stored row.
  void SetPlayerIdentity(std::optional<PlayerIdentity> identity);
  // The player profile's name and avatar become the identity.
  void TakePlayerProfile();
  const std::optional<PlayerIdentity>& playerIdentity() const { return identity_; }

  // The simulator of the time steps and the forecast, one for the run.
  LeagueSimulator& simulator() { return simulator_; }

  // Developer aids (the developer panel, the league button's and table window's keys): each does nothing and
  // returns false unless developer mode is on.
  // R: −10, E: +10, the panel's ±50 with clampAtZero; logs "Player: {0}" and saves the table.
  bool DevAddPlayerPoints(int delta, bool clampAtZero = false);
  bool DevRestartTournamentTimer(double seconds);  // T and the panel's end button: 10 s
  // Every bot gains an integer draw in 0..299 points; saves the table.
  bool DevAddRandomPointsToBots();
  // Moves the last catch-up back by hours, so that the next one simulates that many more; logs
  // "+{0} hours".
  bool DevAddCatchUpHours(int hours);

 private:
  // The tier of the current id, building the fallback table when the id is unknown.
  const LeagueSettings& EnsureCurrentTier();

  std::string currentLeagueId_;
  MyLeagueController myLeague_;
  std::unique_ptr<LeagueGamesController> games_;
  LeagueSimulator simulator_;
  std::optional<PlayerIdentity> identity_;
  engine::Subscription profileUpdated_;
};

}  // namespace tg
