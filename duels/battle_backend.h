// The battle mode's link to the match backend: its callable functions with the one continuation they
// share, one-time reads and value listeners. Every answer comes on the main thread; without a connected
// backend a call answers none at once and a listener is not made.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/json/json.h"

namespace tg {

class BattleBackend {
 public:
  static constexpr const char* LOBBY_PATH = "matchRoot/matchLobby";
  static constexpr const char* MATCH_PATH = "matchRoot/matchRooms";

  using Reply = std::function<void(const std::optional<engine::Json>& data)>;
  using Value = std::function<void(bool ok, const engine::Json& value, const std::string& error)>;

  static bool Available();
  // The signed-in backend user's id; empty without one.
  static std::string UserId();

  // A failure logs "Fault!" and "FunctionsErrorCode! = " with its code and hands none on, once; with
  // `logReply` a reply is logged as "response = " and its data.
  static void Call(const std::string& function, const engine::Json& data, bool logReply, Reply onDone);
  static void GetValue(const std::string& path, Value onDone);
  // 0 when no listener could be made.
  static long Listen(const std::string& path, std::function<void(const engine::Json& value)> onValue);
  static void Unlisten(long id);
};

// Text shown in rich text as it stands: its tag brackets made harmless.
std::string EscapeRichText(const std::string& text);

}  // namespace tg
