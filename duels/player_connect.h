// Developer harness of the match backend (developer mode only, window backendHarnessWindow): a player
// joins the battle lobby, listens to the match room and writes words into it, without the game around
// it. Every payload is one the server accepts: the signed-in user's id, the game's language, and words
// made of the room word's letters.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/json/json.h"
#include "engine/json/record.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace tg {

class PlayerConnect final : public engine::Component {
 public:
  static constexpr const char* LOBBY_PATH = "matchRoot/matchLobby";
  static constexpr const char* MATCH_PATH = "matchRoot/matchRooms";

  struct Player {
    std::string playerId;
    std::vector<std::string> words;
  };
  struct GameInfo {
    std::string gameId, word;
    std::vector<std::string> players;
    std::vector<Player> playerInfoList;
    TG_RECORD(gameId, word, players)
  };
  struct PlayerWord {
    std::string matchId, playerId, word;
  };

  engine::Text* infoText = nullptr;
  engine::Text* mainWordsText = nullptr;
  engine::Text* rivalWordsText = nullptr;
  engine::GameObject* connectButton = nullptr;
  engine::GameObject* addWordButton = nullptr;
  // The name the info lines show; the calls always carry the signed-in user's id.
  engine::InputField* inputField = nullptr;

  std::string playerName;  // the player id used in the calls
  std::string shownName;
  std::optional<GameInfo> gameInfo;
  bool initGame = false;

  void Start() override;
  void OnDestroy() override;

  void PlayerWantsToPlay();
  void AddWord();
  void PlayerJoins2();
  void ListenToGame(const std::string& matchId, std::function<void(const engine::Json&)> onEvent);
  // 2 to 5 letters drawn from the room word without putting any back, so the server takes them.
  static std::string GenerateWord(const std::string& roomWord);
  void UpdateInfoText(const std::string& message);
  void UpdateWordsText(engine::Text* text, const std::vector<std::string>& words);
  void OnConnected();
  // The join word in the game's language.
  static std::string JoinWord(const std::string& language);

 private:
  void OnJoined(const std::optional<engine::Json>& data);
  void OnRoom(const engine::Json& room);
  void ShowWords();

  long listener_ = 0;
  engine::Subscription connected_;
};

class CloudBridge final : public engine::Component {
 public:
  static CloudBridge* Instance();

  void Awake() override;
  void OnDestroy() override;

  void PlayerWantsToConnect2(const std::string& playerId, const std::string& word,
                             std::function<void(const std::optional<engine::Json>&)> onResult);
  void AddWord2(const PlayerConnect::PlayerWord& playerWord);
  void CloudFunctionTest();
  // The language the calls carry: the game's.
  static std::string Language();
};

void RegisterBackendHarnessWindow();

}  // namespace tg
