// The league controller as core and the subsystems that do not include leagues/ see it: the current
// league, started at the first run, replaceable by a support command and kept in the saved game.
#pragma once

#include <optional>
#include <string>

namespace tg {

// What the league reminders read of the running core tournament: the player's points, the tournament's
// timer and the simulation's forecast (hours from now, -1 = never).
struct CoreTournamentState {
  int playerPoints = 0;
  bool hasTimer = false;
  double secondsLeft = 0;
  double timeToOutFirstPlace = -1;
  double timeToOutPromotionZone = -1;
  double timeToEnterDemotionZone = -1;
  double timeOfFinal = -1;
  bool playerInDemotionZone = false;
};

class ILeagueController {
 public:
  static constexpr const char* kStorageKey = "CurrentLeagueId";

  virtual ~ILeagueController() = default;
  // Loads the stored current league; starts the start league when there is none.
  virtual void Init() = 0;
  // Makes the league of that numeric id the current one; false (nothing changes) when no league has it.
  virtual bool CreateNewLeagueById(int id) = 0;
  virtual const std::string& currentLeagueId() const = 0;
  // The core tournament as the league reminders need it; none while no tournament runs.
  virtual std::optional<CoreTournamentState> CoreTournament() const { return std::nullopt; }
  // The sprite of the avatar library's entry of that id; empty without a library.
  virtual std::string AvatarSprite(int /*avatarId*/) { return {}; }
};

}  // namespace tg
