// The round's messages to the duel backend, and the room of the current or last duel.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "duels/game_info.h"
#include "platform/backend_sdk.h"

namespace tg {

class DuelProxy {
 public:
  // The room of the current or last duel (per engine context): set by the join, cleared when a new
  // rival search opens.
  static std::shared_ptr<GameInfo>& gameInfo();
  // The connected backend's handle; none while it is unavailable.
  static platform::BackendSdk* Backend();
  // The signed-in backend user's id; empty without one.
  static std::string GetPlayerId();

  static void PlayerAddWord(const std::string& word);
  // The reply's AddLetterInfo, or none when the call failed.
  static void PlayerAddLetter(const std::string& letter,
                              std::function<void(std::optional<AddLetterInfo>)> onResult);
  static void PlayerLeftLobby();
  static void PlayerLeftMatch();

  // "Fault!" and the error code's name, on the multiplayer log (an error line with `error`).
  static void LogFault(const platform::BackendResult& result, bool error = false);
};

}  // namespace tg
