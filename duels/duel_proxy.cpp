/*
 * Sends the player's words, extra letter and departures to the backend, filling in the current
 * room's gameId. Each message needs both a backend handle and a room; without either it is not
 * sent. Failed replies are logged through LogFault, and only PlayerAddLetter also hands the
 * outcome to its caller. The room is shared within an engine context, so whoever sets gameInfo()
 * decides which match the later messages name.
 */
#include "duels/duel_proxy.h"

#include "core/firebase_controller.h"
#include "core/my_debug.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/json/record.h"

namespace tg {

namespace {
constexpr MyDebug::LogType kTag = MyDebug::LogType::multiplayer;
struct Room {
  std::shared_ptr<GameInfo> info;
};
}  // namespace

// Returns a reference to the shared slot: assigning to it replaces the room for the whole context,
// and resetting it stops the messages below from being sent.
std::shared_ptr<GameInfo>& DuelProxy::gameInfo() {
  return engine::PerContext<Room>().info;
}

platform::BackendSdk* DuelProxy::Backend() {
  return FirebaseController::isAvailable() ? FirebaseController::Instance()->Functions : nullptr;
}

std::string DuelProxy::GetPlayerId() {
  platform::BackendSdk* backend = Backend();
  if (!backend || !backend->currentUser()) return {};
  return backend->currentUser()->uid;
}

void DuelProxy::LogFault(const platform::BackendResult& result, bool error) {
  if (error) {
    engine::Log::Error("Fault!");
    engine::Log::Error("FunctionsErrorCode! = " + result.errorCode);
    engine::Log::Error(result.errorMessage);
    return;
  }
  MyDebug::Log("Fault!", kTag);
  MyDebug::Log("FunctionsErrorCode! = " + result.errorCode, kTag);
  MyDebug::Log(result.errorMessage, kTag);
}

// Gives the caller no result; a failed reply shows up in the log alone.
void DuelProxy::PlayerAddWord(const std::string& word) {
  platform::BackendSdk* backend = Backend();
  const std::shared_ptr<GameInfo>& room = gameInfo();
  if (!backend || !room) return;
  const PlayerWord record{room->gameId, GetPlayerId(), word};
  MyDebug::Log("Send:" + engine::ToJson(record), kTag);
  backend->Call("playerWritesWord",
                engine::Json{{"matchId", record.matchId}, {"playerId", record.playerId}, {"word", word}},
                [](const platform::BackendResult& result) {
                  if (!result.ok) LogFault(result, true);
                });
}

// onResult may be empty. Otherwise every path calls it: at once with none when there is no backend
// or room, later with none for a failed call or an unreadable reply, or with the parsed info.
void DuelProxy::PlayerAddLetter(const std::string& letter,
                                std::function<void(std::optional<AddLetterInfo>)> onResult) {
  platform::BackendSdk* backend = Backend();
  const std::shared_ptr<GameInfo>& room = gameInfo();
  if (!backend || !room) {
    if (onResult) onResult(std::nullopt);
    return;
  }
  const PlayerWord record{room->gameId, GetPlayerId(), letter};
  MyDebug::Log("Send:" + engine::ToJson(record), kTag);
  // The letter travels under the key "word", the same key playerWritesWord uses.
  backend->Call("playerAddLetter",
                engine::Json{{"matchId", record.matchId}, {"playerId", record.playerId}, {"word", letter}},
                [onResult = std::move(onResult)](const platform::BackendResult& result) {
                  if (!result.ok) {
                    LogFault(result, true);
                    if (onResult) onResult(std::nullopt);
                    return;
                  }
                  MyDebug::Log(result.data.dump(), kTag);
                  AddLetterInfo info;
                  // The reply is dumped back to text because the record reader is given a string;
                  // false means it could not be read as AddLetterInfo.
                  if (!engine::FromJsonOverwrite(result.data.dump(), info)) {
                    if (onResult) onResult(std::nullopt);
                    return;
                  }
                  if (onResult) onResult(info);
                });
}

void DuelProxy::PlayerLeftLobby() {
  platform::BackendSdk* backend = Backend();
  const std::shared_ptr<GameInfo>& room = gameInfo();
  if (!backend || !room) return;
  MyDebug::Log("Player left lobby", kTag);
  // Here the room's id goes under "gameId" and no player id is sent, unlike the other messages,
  // which use "matchId".
  backend->Call("playerLeftLobby", engine::Json{{"gameId", room->gameId}},
                [](const platform::BackendResult& result) {
                  if (!result.ok) return LogFault(result, true);
                  MyDebug::Log("response = " + result.data.dump(), kTag);
                });
}

void DuelProxy::PlayerLeftMatch() {
  platform::BackendSdk* backend = Backend();
  const std::shared_ptr<GameInfo>& room = gameInfo();
  if (!backend || !room) return;
  backend->Call("playerLeftMatch", engine::Json{{"matchId", room->gameId}, {"playerId", GetPlayerId()}},
                [](const platform::BackendResult& result) {
                  if (!result.ok) return LogFault(result, true);
                  MyDebug::Log("response = " + result.data.dump(), kTag);
                });
}

}  // namespace tg
