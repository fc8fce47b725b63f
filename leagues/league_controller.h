// Leagues. The least the core needs: the current league, started at the first run and replaceable by a
// support command, and the library that names the leagues by numeric id.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/i_league_controller.h"
#include "engine/format/enum_names.h"
#include "engine/scene/component.h"

namespace tg {

struct LeagueSettings {
  int id = 0;
  std::string leagueId;  // the string id stored as the current league
  std::string name;
  int usersCount = 30;
};

class LeagueSettingsLibrary {
 public:
  static const LeagueSettingsLibrary& Get();
  const LeagueSettings* GetLeagueSettingsById(int id) const;
  const LeagueSettings& StartLeague() const { return leagues_.front(); }

 private:
  LeagueSettingsLibrary();
  std::vector<LeagueSettings> leagues_;
};

#define TG_LEAGUE_EVENT_NAMES(X) X(none) X(coreTournament) X(eloBattle) X(pointsBattle)
TG_ENUM(LeagueEventName, TG_LEAGUE_EVENT_NAMES)

struct LeagueGame {
  std::string id;
  std::string GetTimerName() const { return id + "_timer"; }
};

// The running league games. Tournaments start with the league subsystem; until then none runs.
class LeagueGamesController {
 public:
  const LeagueGame* GetGameById(const std::string& gameId) const;

 private:
  std::vector<LeagueGame> games_;
};

class LeagueController final : public ILeagueController {
 public:
  // The hub's controller; null before the game objects exist.
  static LeagueController* Find();

  void Init() override;
  void CreateNewLeague(const LeagueSettings& settings);
  bool CreateNewLeagueById(int id) override;
  const std::string& currentLeagueId() const override { return currentLeagueId_; }
  // Created on first use.
  LeagueGamesController& GetGamesController();

 private:
  std::string currentLeagueId_;
  std::unique_ptr<LeagueGamesController> games_;
};

// The main menu's daily league bonus: offered once a day while the core tournament runs.
class DailyLeagueBonusController final : public engine::Component {
 public:
  static constexpr const char* kTimerId = "DailyLeagueBonusTimer";
  void CheckDailyBonus();
};

}  // namespace tg
