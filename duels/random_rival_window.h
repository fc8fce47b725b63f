// The rival search (randomRivalWindow): the player's card beside a card whose avatar column spins until
// the rival is decided, a real player found through the duel backend or a simulated rival made from the
// league, on which the column lands.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "leagues/league_model.h"
#include "ui/win_basic.h"

namespace engine {
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine

namespace tg {

class DuelConnect;
class GameInfo;
class GetRandomWordFromList;

// The spinning avatar column: three slots rotate at every wrap of the scroll position.
class RandomIconScroll final : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> scroll;
  float initSpeed = 5;
  float speed = 1;
  float stopTime = 3;
  float v = 0;
  bool stopFlag = false;
  bool runFlag = false;
  std::optional<LeagueUser> leagueUser;
  engine::Event<const LeagueUser&> onUserFound;

  void Run();
  void Stop(float time);
  void Update() override;
  void Swap();
  void SetAvatar(int index, const std::string& sprite);
  void SetUser(const LeagueUser& user) { leagueUser = user; }

 private:
  void Land();
  engine::Tween slow_;
};

// A card with a spinning avatar column (the rival's) or a still one (the player's).
class GetRandomRivalIcon final : public engine::Component {
 public:
  engine::Ref<RandomIconScroll> randomIconScroll;
  engine::Ref<engine::Text> usernameText, userPoints;
  std::optional<LeagueUser> rival;
  bool run = false, stopProcess = false;
  std::optional<LeagueGame> leagueGame;
  engine::Event<const LeagueUser&> OnRivalFound;
  bool createRival = true;

  void Start() override;
  void SetupAndRun(const LeagueGame& game, bool create);
  void SetUserInfo(const LeagueUser& user, const LeagueGame& game);
  void SetGameInfo(const GameInfo& room);
  void Stop(float stopTime);
  void ResetIcon();
  void OnUserFound(const LeagueUser& user);

 private:
  void SetRandomAvatars();
  engine::Subscription found_;
  bool filled_ = false;  // set up before its first frame: nothing to reset
};

class RandomRivalWindow final : public Win_Basic {
 public:
  engine::Ref<GetRandomRivalIcon> getRandomRivalIcon, playerIcon;
  engine::Ref<engine::GameObject> swords, targetPlayer, targetRival, closeButton;
  engine::Ref<engine::Text> gameNameText, duelDescriptionText;
  std::optional<LeagueGame> leagueGame;
  engine::Ref<GetRandomWordFromList> wordList;  // the duel screen's: the word offered to a new room
  bool createRival = true;
  std::shared_ptr<DuelConnect> duelConnect;
  bool gameFound = false, startedGame = false, playerLeftMatch = false;
  std::shared_ptr<GameInfo> gameInfo;
  engine::Event<> OnCancel;

  void Setup(const LeagueGame& game, bool create);
  void Show(Action onComplete) override;
  void CloseButton() override;
  GetRandomRivalIcon* RivalCard() { return getRandomRivalIcon.get(); }

  void ConnectToRealDuel();
  void JoinWithStoredProfile();
  void StartJustBotDuel();
  void StartWatchdog(float time);
  void StartBotDuel();
  void AllReady();
  void OnGameFound(std::shared_ptr<GameInfo> room);
  void OnRivalFound(const LeagueUser& user);
  void OnDestroy() override;

 private:
  void AnimateIcons();
  void HideCloseButton();
  void DropConnection();
  engine::Tween watchdog_;
  engine::Subscription rivalFound_, allReady_;
};

}  // namespace tg
