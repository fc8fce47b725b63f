// The battle round: a timed anagram fight on one battle word against a live rival or the computer (the
// crab). The scene controller starts the round and the rematch, judges the player's swipes and raises the
// events the rest of the scene listens to; the timer ends the round, the points decide it and the result
// pays the bet back.
#pragma once

#include <string>
#include <vector>

#include "core/battle_result_type.h"
#include "core/timer_manager.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class BattleController;
class BattlePoints;
class BattlePrize;
class BattleTimer;
class GetRandomWordFromList;
class InputLetters;
class PlayerInput;
class PlayerStateMessage;
class RivalSim;
class WaitingForRivalPanel;

// A battle player's card as the backend gives it.
struct BattlePlayerInfo {
  std::string username;
  int rating = 1400;
  int wins = 0;
  int loses = 0;
};

class BattleSceneController final : public engine::Component {
 public:
  engine::Ref<GetRandomWordFromList> getRandomWordFromList;
  engine::Ref<engine::GameObject> wordGrid;
  engine::Ref<InputLetters> inputLetters;
  engine::Ref<PlayerInput> playerInput;
  engine::Ref<engine::Text> playerWordsPanelText;
  engine::Ref<engine::GameObject> rivalTextBlock;
  engine::Ref<BattlePoints> battlePoins;
  engine::Ref<BattleTimer> battleTimer;
  engine::Ref<engine::GameObject> inputWordStrip;
  engine::Ref<engine::GameObject> rematchButton;
  engine::Ref<BattleController> battleController;
  engine::Ref<PlayerStateMessage> playerStateMessage;
  engine::Ref<PlayerStateMessage> rivalStateMessage;
  engine::Ref<engine::Text> playerTitle;
  engine::Ref<RivalSim> rivalSim;
  engine::Ref<WaitingForRivalPanel> waitingPanel;  // hidden when a round starts

  std::string battleWord = "ПЕРСИК";
  std::vector<std::string> foundExistWords;
  bool imitation = false;
  int currentCrabLevel = 50;

  engine::Event<const std::string&> OnStartBattle;
  engine::Event<const std::string&> OnPlayerFoundWord;
  engine::Event<const std::string&> OnRivalFoundWord;
  engine::Event<const std::string&> OnCompFoundWord;
  engine::Event<> OnFinishTimer;
  engine::Event<> OnFinishTimerImitation;
  engine::Event<BattleResultType> OnBattleResult;
  engine::Event<const BattlePlayerInfo&> OnRivalInfoUpdated;

  void StartBattle(std::string word, bool imitationRound);
  void Rematch(std::string word);
  void CheckWord(const std::string& word, bool lastCheck);
  void SetLetterToWordGrid(const std::string& letter);
  static void ClearWordGrid(engine::GameObject* grid);
  void SetInputEnd();
  void SetEndOfTimer();
  float GetBattleTimer() const;
  void FillPlayerWordsPlayerText();
  void ShowRematchButton();
  void RematchButton();
  void OfferRematch();
  void ShuffleButton();
  void OnPlayerStateUpdate(const std::string& playerId, const std::string& state);
  void UpdatePlayerTitle(const BattlePlayerInfo& info);
  static void ShowEffect(engine::GameObject* object);

  // Input is open: from a round's start until its time is up.
  bool RoundRunning() const { return running_; }
  // A live rival's word counts only when it is new, made of the battle word's letters and a word of the
  // language.
  bool AcceptsRivalWord(const std::string& word) const;
  // A live rival's word as the room shows it.
  void OnLiveRivalWord(const std::string& word);

  void Awake() override;
  void OnDestroy() override;

 private:
  void FillWheel(const std::string& word);
  void ListenToRoomStates();

  engine::Subscription dragLetter_, inputWord_, stepBack_, roomStates_;
  bool running_ = false;
};

// The round's countdown: the named timer "BattleTimer", shown in whole seconds.
class BattleTimer final : public engine::Component, public ITickerListener {
 public:
  static constexpr const char* BATTLE_TIMER = "BattleTimer";

  engine::Ref<BattleSceneController> battleSceneController;
  engine::Ref<engine::Text> timerText;
  int timeInSec = 60;

  float GetTimerValue() const;
  void UpdateTimer(int newTimerValue);
  void OnStartBattle(const std::string& word);

  std::string GetId() const override { return BATTLE_TIMER; }
  void UpdateListener() override;
  void RemoveListener(const std::string&) override {}

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Leave();
  engine::Subscription start_;
  bool listening_ = false;
};

// Both sides' letters (a word counts its length) and the decision.
class BattlePoints final : public engine::Component {
 public:
  engine::Ref<BattleSceneController> battleSceneController;
  engine::Ref<engine::Text> playerPointsText;
  engine::Ref<engine::Text> rivalPointsText;
  std::vector<std::string> playerWords;
  std::vector<std::string> rivalWords;

  static int GetPoints(const std::vector<std::string>& words);
  static BattleResultType Decide(int playerPoints, int rivalPoints);
  static void UpdatePointText(const engine::Ref<engine::Text>& text, int points);
  void Reset();
  void OnPlayerFoundWord(const std::string& word);
  void OnRivalFoundWord(const std::string& word);
  void OnFinishTimer();
  // Ends the round with these points.
  void Finish(int playerPoints, int rivalPoints);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription player_, rival_, finish_;
  bool frozen_ = false;
};

// What the decision does: sounds, the winner's picture, the coins and the rematch button.
class BattleResult final : public engine::Component {
 public:
  engine::Ref<BattleSceneController> battleSceneController;
  engine::Ref<engine::GameObject> playerWonImage;
  engine::Ref<engine::GameObject> rivalWonImage;
  engine::Ref<BattlePrize> playerPrize;
  engine::Ref<BattlePrize> rivalPrize;

  void OnStartBattle(const std::string& word);
  void OnBattleResult(BattleResultType result);
  // The crab's level after an imitation round: down 1..2 when it won, up 1..4 when it lost, in 10..100.
  void SetCrabLevel(BattleResultType result);
  static int NextCrabLevel(int level, BattleResultType result);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription start_, result_;
};

}  // namespace tg
