/*
 * Takes a player through a backend match room until both sides are ready or the rival leaves.
 * Connect joins by a backend call, stores the room and listens to it; a room value with a rival in
 * it leads to a request for the rival's profile, and OnGameFound fires when that arrives.
 * PlayerSetReady adds a second listener on the same room path, which leads to OnAllPlayersReady or
 * OnRivalLeftMatch. Callbacks that need the object hold a weak reference, so it has to live in a
 * shared_ptr and may be dropped while calls are pending.
 */
#include "duels/duel_connect.h"

#include "core/game_manager.h"
#include "core/my_debug.h"
#include "duels/duel_proxy.h"
#include "engine/json/record.h"

namespace tg {

namespace {
constexpr MyDebug::LogType kTag = MyDebug::LogType::multiplayer;
std::string RoomPath(const std::string& matchId) {
  return std::string(kMatchPath) + "/" + matchId;
}
}  // namespace

DuelConnect::~DuelConnect() {
  StopListening();
}

// The callbacks are subscribed before the join, so the first room value finds them in place. If
// the object dies before the reply, neither onRoomCreated nor onFailed runs.
void DuelConnect::Connect(const std::string& word, std::function<void(std::shared_ptr<GameInfo>)> onGameFound,
                          std::function<void()> onRoomCreated, std::function<void()> onRivalLeftMatch,
                          std::function<void()> onFailed) {
  playerId = DuelProxy::GetPlayerId();
  found_ = OnGameFound.Subscribe(std::move(onGameFound));
  left_ = OnRivalLeftMatch.Subscribe(std::move(onRivalLeftMatch));
  platform::BackendSdk* backend = DuelProxy::Backend();
  if (!backend) {
    if (onFailed) onFailed();
    return;
  }
  GameManager* hub = GameManager::Find();
  const engine::Json data{{"playerId", playerId},
                          {"word", word},
                          {"language", ToString(hub ? hub->GameLanguage() : GameLanguage::Russian)},
                          {"mode", "crab"}};
  std::weak_ptr<DuelConnect> self = weak_from_this();
  backend->Call("playerJoints", data,
                [self, onRoomCreated = std::move(onRoomCreated),
                 onFailed = std::move(onFailed)](const platform::BackendResult& result) {
                  std::shared_ptr<DuelConnect> me = self.lock();
                  if (!me) return;
                  if (!result.ok) {
                    DuelProxy::LogFault(result);
                    if (onFailed) onFailed();
                    return;
                  }
                  MyDebug::Log("response = " + result.data.dump(), kTag);
                  std::shared_ptr<GameInfo> room = GameInfo::FromReply(result.data);
                  if (!room) {
                    if (onFailed) onFailed();
                    return;
                  }
                  MyDebug::Log("Server responded:" + room->ToJSON(), kTag);
                  room->ownId = me->playerId;
                  DuelProxy::gameInfo() = room;
                  // gameInfo must be stored before listening starts, as OnMatchValueChanged drops
                  // values without it.
                  me->gameInfo = room;
                  // One player in the reply means that no rival is in the room yet; with two,
                  // onRoomCreated is skipped.
                  if (room->players.size() == 1 && onRoomCreated) onRoomCreated();
                  me->ListenToGame(room->gameId, true);
                });
}

void DuelConnect::ListenToGame(const std::string& matchId, bool listenTo) {
  Attach(&DuelConnect::gameListener_, matchId, listenTo, &DuelConnect::OnMatchValueChanged);
}

void DuelConnect::ListenToReady(const std::string& matchId, bool listenTo) {
  Attach(&DuelConnect::readyListener_, matchId, listenTo, &DuelConnect::OnReadyValueChanged);
}

// slot points to the member holding a listener id, where 0 means detached, so both listeners share
// this code. The previous listener is removed first, which leaves at most one per slot.
void DuelConnect::Attach(long DuelConnect::*slot, const std::string& matchId, bool listenTo,
                         void (DuelConnect::*handler)(const engine::Json&)) {
  platform::BackendSdk* backend = DuelProxy::Backend();
  if (this->*slot != 0 && backend) backend->Unlisten(this->*slot);
  this->*slot = 0;
  if (!listenTo || !backend) return;
  std::weak_ptr<DuelConnect> self = weak_from_this();
  this->*slot =
      backend->Listen(RoomPath(matchId), [self, slot, handler](const platform::BackendResult& result) {
        std::shared_ptr<DuelConnect> me = self.lock();
        // Nothing after the handler was detached.
        if (!me || (*me).*slot == 0) return;
        if (!result.ok) return DuelProxy::LogFault(result);
        ((*me).*handler)(result.data);
      });
}

// Each room value with players in it replaces the list and asks for the rival's profile again, so
// OnGameFound may fire more than once per room.
void DuelConnect::OnMatchValueChanged(const engine::Json& room) {
  MyDebug::Log("OnEvent for " + playerId, kTag);
  std::vector<Player> players = GameInfo::PlayersOf(room, playerId);
  if (players.empty() || !gameInfo) return;
  gameInfo->playerInfoList = std::move(players);
  std::weak_ptr<DuelConnect> self = weak_from_this();
  for (const Player& p : *gameInfo->playerInfoList) {
    if (!p.isRival) continue;
    MyDebug::Log("Запрашиваем инфо противника...", kTag);
    // The id is captured instead of a pointer to p, because a newer room value may replace the
    // list before the reply comes; the rival is then looked up again.
    const std::string rivalId = p.playerId;
    GetUserInfo2(rivalId, [self, rivalId](const engine::Json& reply) {
      std::shared_ptr<DuelConnect> me = self.lock();
      if (!me || !me->gameInfo) return;
      Player* rival = me->gameInfo->GetPlayerById(rivalId);
      if (!rival) return;
      PlayerInfo info;
      if (!engine::FromJsonOverwrite(reply.dump(), info)) return;
      rival->playerInfo = info;
      MyDebug::Log("Инфо противника получено.", kTag);
      me->OnGameFound.Invoke(me->gameInfo);
    });
  }
}

// A departure wins over readiness: with two entries in readyStates and the rival's state equal to
// kLeftMatchState, only OnRivalLeftMatch fires. Readiness is counted by entries, whatever their
// values, and the player's own state is skipped.
void DuelConnect::OnReadyValueChanged(const engine::Json& room) {
  MyDebug::Log("OnEvent for " + playerId, kTag);
  size_t ready = 0;
  if (room.is_object())
    if (auto it = room.find("readyStates"); it != room.end() && it->is_object()) ready = it->size();
  bool rivalLeft = false;
  if (room.is_object())
    if (auto states = room.find("playerStates"); states != room.end() && states->is_object())
      for (auto& [id, record] : states->items()) {
        if (id == playerId) continue;
        const std::string state =
            record.is_object() && record.contains("state") ? JsonText(record["state"]) : std::string();
        MyDebug::Log("playerId:" + id + " " + playerId, kTag);
        MyDebug::Log("rivalState:" + state, kTag);
        if (state == kLeftMatchState) rivalLeft = true;
      }
  if (rivalLeft) {
    MyDebug::Log("Rival left match!", kTag);
    OnRivalLeftMatch.Invoke();
  } else if (ready == 2) {
    MyDebug::Log("All players are ready!", kTag);
    OnAllPlayersReady.Invoke();
  }
}

// onResult runs only on success; a failure is logged and a missing backend is passed over
// silently, so the caller is told of neither.
void DuelConnect::GetUserInfo2(const std::string& userId, std::function<void(const engine::Json&)> onResult) {
  platform::BackendSdk* backend = DuelProxy::Backend();
  if (!backend) return;
  backend->Call("getUserInfo", engine::Json{{"userId", userId}},
                [onResult = std::move(onResult)](const platform::BackendResult& result) {
                  if (!result.ok) return DuelProxy::LogFault(result);
                  onResult(result.data);
                });
}

void DuelConnect::PlayerSetReady(const std::string& userId, const std::string& matchId) {
  MyDebug::Log("PlayerSetReady:" + userId, kTag);
  // Listening starts before the call, so the room change it causes is not missed.
  ListenToReady(matchId, true);
  platform::BackendSdk* backend = DuelProxy::Backend();
  if (!backend) return;
  backend->Call("playerSetReady", engine::Json{{"playerId", userId}, {"matchId", matchId}},
                [](const platform::BackendResult& result) {
                  if (!result.ok) return DuelProxy::LogFault(result);
                  MyDebug::Log("PlayerSetReady:" + result.data.dump(), kTag);
                });
}

// Ids are zeroed even without a backend, since the callback in Attach takes 0 as the sign to
// ignore late values. That also makes a second call, such as the destructor's, do nothing.
void DuelConnect::StopListening() {
  if (gameListener_ == 0 && readyListener_ == 0) return;
  MyDebug::Log("Прекращаем слушать лобби.", kTag);
  platform::BackendSdk* backend = DuelProxy::Backend();
  if (backend && gameListener_ != 0) backend->Unlisten(gameListener_);
  if (backend && readyListener_ != 0) backend->Unlisten(readyListener_);
  gameListener_ = readyListener_ = 0;
}

}  // namespace tg
