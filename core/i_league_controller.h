// The league controller as core and the subsystems that do not include leagues/ see it: the current
// league, started at the first run, replaceable by a support command and kept in the saved game.
#pragma once

#include <string>

namespace tg {

class ILeagueController {
 public:
  static constexpr const char* kStorageKey = "CurrentLeagueId";

  virtual ~ILeagueController() = default;
  // Loads the stored current league; starts the start league when there is none.
  virtual void Init() = 0;
  // Makes the league of that numeric id the current one; false (nothing changes) when no league has it.
  virtual bool CreateNewLeagueById(int id) = 0;
  virtual const std::string& currentLeagueId() const = 0;
};

}  // namespace tg
