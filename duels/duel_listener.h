// Follows the duel room during the round: every change of the room record goes to the room's records,
// which raise the events of what is new. Detached by ListenToGame(id, false) or when destroyed.
#pragma once

#include <memory>
#include <string>

#include "duels/game_info.h"

namespace tg {

class DuelListener : public std::enable_shared_from_this<DuelListener> {
 public:
  ~DuelListener();
  std::shared_ptr<GameInfo> gameInfo;
  std::string playerId;

  void ListenToDuel(std::shared_ptr<GameInfo> room);
  void ListenToGame(const std::string& matchId, bool listenTo);
  bool listening() const { return listenerId_ != 0; }
  // One room value (what the backend delivers at each change).
  void OnMatchValueChanged(const engine::Json& room);

 private:
  long listenerId_ = 0;
  std::string attached_;
};

}  // namespace tg
