// One rival search's way into a real duel: joins a room, finds the rival's profile, sets ready and waits
// until both players are ready or the rival leaves.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "duels/game_info.h"
#include "engine/core/event.h"

namespace tg {

class DuelConnect : public std::enable_shared_from_this<DuelConnect> {
 public:
  ~DuelConnect();
  std::string playerId;
  std::shared_ptr<GameInfo> gameInfo;
  engine::Event<std::shared_ptr<GameInfo>> OnGameFound;
  engine::Event<> OnAllPlayersReady;
  engine::Event<> OnRivalLeftMatch;

  // Joins with a word of the duel word list. onFailed runs when the join brings no room.
  void Connect(const std::string& word, std::function<void(std::shared_ptr<GameInfo>)> onGameFound,
               std::function<void()> onRoomCreated, std::function<void()> onRivalLeftMatch,
               std::function<void()> onFailed = {});
  void ListenToGame(const std::string& matchId, bool listenTo);
  void ListenToReady(const std::string& matchId, bool listenTo);
  void PlayerSetReady(const std::string& userId, const std::string& matchId);
  void StopListening();

  // The handlers of one room value.
  void OnMatchValueChanged(const engine::Json& room);
  void OnReadyValueChanged(const engine::Json& room);

 private:
  void Attach(long DuelConnect::*slot, const std::string& matchId, bool listenTo,
              void (DuelConnect::*handler)(const engine::Json&));
  void GetUserInfo2(const std::string& userId, std::function<void(const engine::Json&)> onResult);
  long gameListener_ = 0, readyListener_ = 0;
  engine::Subscription found_, ready_, left_;
};

}  // namespace tg
