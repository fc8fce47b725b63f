// The battle scene's link to the match backend: it joins the lobby with "playerJoints", listens to the
// room the reply names, starts the live round once the rival is in, collects the room's words and states,
// writes the player's words, asks for the round's result and notices the rematch word. Without a room (no
// backend, a failed join, only rounds against the computer) it waits out the rival and offers the crab.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "duels/battle_scene_controller.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/json/json.h"
#include "engine/json/record.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace tg {

class GetRandomWordFromList;
class WaitingForRivalPanel;

// A player of the room with the words the room lists for it.
struct BattlePlayer {
  std::string id;
  std::vector<std::string> words;
  BattlePlayerInfo info;
};

class BattleController final : public engine::Component {
 public:
  enum class BattleState { none = 0, match = 1, results = 2 };

  struct PlayerState {
    std::string playerId;
    std::string state;
  };

  struct GameInfo {
    std::string language;
    std::string gameId;
    std::string word;
    std::vector<std::string> players;
    std::vector<BattlePlayer> playerInfoList;
    std::vector<PlayerState> playersState;
    engine::Event<const std::string&, const std::string&> OnNewWordFound;       // word, player id
    engine::Event<const std::string&, const std::string&> OnPlayerStateUpdate;  // player id, state

    void AddWordByPlayer(const std::string& playerId, const std::string& word);
    void SetPlayerState(const std::string& playerId, const std::string& state);
    BattlePlayer* GetPlayerById(const std::string& id);
    bool SomeoneLeft() const;
  };

  struct BattleResultResponce {
    std::vector<std::string> players;
    std::vector<int> points;
    std::vector<int> ratings;
    TG_RECORD(players, points, ratings)
  };

  static BattleController* Find();

  engine::Ref<GetRandomWordFromList> getRandomWordFromList;
  engine::Ref<BattleSceneController> battleSceneController;  // the round it starts
  engine::Ref<WaitingForRivalPanel> waitingPanel;

  BattleState battleState = BattleState::none;
  std::string playerId;
  std::string battleWord;
  std::unique_ptr<GameInfo> gameInfo;
  bool initGame = false;
  bool master = false;
  long gameRef = 0;
  int waitingTweenId = 0;

  // The join's reply: the room it names is listened to; none (a failed join) offers the crab at once.
  void OnJoinReply(const std::optional<engine::Json>& data);
  void PlayerWantsToConnect(const std::string& id, const std::string& word,
                            std::function<void(const std::optional<engine::Json>&)> onResult);
  void ListenToGame(const std::string& matchId, bool listenTo);
  void OnMatchValueChanged(const engine::Json& room);
  void GetUserInfo2(const std::string& userId,
                    std::function<void(const std::optional<BattlePlayerInfo>&)> onResult);
  void OnNewWordFound(const std::string& word, const std::string& id);
  void OnPlayerFoundWord(const std::string& word);
  // The live round's result from the room: both clients get the one the backend fixed.
  void GetBattleResult(std::function<void(const std::optional<BattleResultResponce>&)> onResult);
  void LeaveLobby();
  void LeaveLobbyAndStartCompBattle();
  void PlayerLeftLobby();
  void LeaveMatch(std::function<void()> onResult);
  void StartWaiting();
  const BattlePlayerInfo* GetRivalInfo() const;
  std::string GetNewBattleWord() const;
  // The room the live round is played in; none in an imitation round.
  GameInfo* LiveRoom() const;
  // The rival's points and the player's of a result, when it names both.
  static std::optional<std::pair<int, int>> PointsOf(const BattleResultResponce& result,
                                                     const std::string& me);

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnRivalMissing();
  void ReadPlayers(const engine::Json& players);

  engine::Subscription newWord_, playerWord_;
  engine::Tween waiting_;
  bool joining_ = false;
};

}  // namespace tg
