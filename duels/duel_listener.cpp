/*
 * Keeps a duel's GameInfo in step with its backend room. ListenToDuel stores the room and attaches
 * a listener, and each value that arrives is applied to the shared GameInfo. The callback holds a
 * weak reference, so the object must be owned by a shared_ptr for values to reach it.
 */
#include "duels/duel_listener.h"

#include "core/my_debug.h"
#include "duels/duel_proxy.h"

namespace tg {

namespace {
constexpr MyDebug::LogType kTag = MyDebug::LogType::multiplayer;
}

DuelListener::~DuelListener() {
  if (listenerId_ == 0) return;
  if (platform::BackendSdk* backend = DuelProxy::Backend()) backend->Unlisten(listenerId_);
}

void DuelListener::ListenToDuel(std::shared_ptr<GameInfo> room) {
  playerId = DuelProxy::GetPlayerId();
  gameInfo = std::move(room);
  if (gameInfo) ListenToGame(gameInfo->gameId, true);
}

// At most one room is followed: a new one replaces the old listener, and matchId is ignored when
// switching off.
void DuelListener::ListenToGame(const std::string& matchId, bool listenTo) {
  platform::BackendSdk* backend = DuelProxy::Backend();
  if (!listenTo) {
    if (listenerId_ == 0) return;
    MyDebug::Log("Отписываюсь от " + attached_, kTag);
    if (backend) backend->Unlisten(listenerId_);
    listenerId_ = 0;
    return;
  }
  if (!backend) return;
  if (listenerId_ != 0) backend->Unlisten(listenerId_);
  MyDebug::Log("Подписываюсь на " + matchId, kTag);
  attached_ = matchId;
  std::weak_ptr<DuelListener> self = weak_from_this();
  listenerId_ =
      backend->Listen(std::string(kMatchPath) + "/" + matchId, [self](const platform::BackendResult& result) {
        std::shared_ptr<DuelListener> me = self.lock();
        if (!me || me->listenerId_ == 0) return;
        if (!result.ok) return DuelProxy::LogFault(result);
        me->OnMatchValueChanged(result.data);
      });
}

void DuelListener::OnMatchValueChanged(const engine::Json& room) {
  MyDebug::Log("OnEvent for " + playerId, kTag);
  MyDebug::Log(playerId + ":" + room.dump(), kTag);
  if (!gameInfo) return;
  // The player list is built only while it is missing; later values go through ApplyRoom alone.
  if (!gameInfo->playerInfoList) gameInfo->playerInfoList = GameInfo::PlayersOf(room, playerId);
  gameInfo->ApplyRoom(room);
}

}  // namespace tg
