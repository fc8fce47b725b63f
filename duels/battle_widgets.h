// The battle scene's smaller pieces: the lobby's waiting panel, leaving the scene, the players' room
// states, the coin shower of the result and the list of the round's words with their definitions.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "ui/win_basic.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class BattleController;
class BattleSceneController;

class WaitingForRivalPanel final : public engine::Component {
 public:
  engine::Ref<BattleController> battleController;
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::GameObject> compBattleButton;
  engine::Ref<engine::GameObject> exitButton;

  void Turn(bool turn);
  // No rival came: the message says so and the two buttons pop in.
  void ShowButtons();
  void StartCompBattle();
  void ExitButton();
};

class BattleQuitButton final : public engine::Component {
 public:
  engine::Ref<BattleSceneController> battleSceneController;
  bool battleFinished = false;

  void Quit();
  void OnStartBattle(const std::string& word);
  void OnFinishBattle();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription start_, finish_;
};

class LeaveBattleWindow final : public Win_Basic {
 public:
  engine::Ref<engine::GameObject> blockPanel;

  void Show(Action onComplete) override;
  void QuitButton();
};

class PlayerStateMessage final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> messageObject;
  engine::Ref<engine::Text> messageText;

  void SetMessageText(const std::string& state);
  void Show();
  void Hide();
};

class BattlePrize final : public engine::Component {
 public:
  static constexpr const char* kCoinTemplate = "Battle/prizeCoin";

  std::string coinTemplate = kCoinTemplate;
  engine::Vector2 randomZone{20, 20};
  std::vector<engine::Ref<engine::GameObject>> coins;

  engine::Routine Show(int coinsNum, float delay);
  void GivePrize(int coinsNum, float delay);
  void Reset();
};

class BattleDictionaryWindow final : public engine::Component {
 public:
  engine::Ref<BattleSceneController> battleSceneController;
  engine::Ref<engine::GameObject> dictButton;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> window;
  std::vector<std::string> allFoundWords;  // lower case

  void OpenDictionary();
  void CloseDictionary();
  void FillDictionary();
  void AddWord(const std::string& word);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription start_, player_, rival_, finish_;
};

// Loads the main menu with its room.
void LoadMainMenu();

}  // namespace tg
