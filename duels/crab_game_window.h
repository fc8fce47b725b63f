// The duel window (crabGameWindow): it holds the round, opens the rival search over it and starts the
// round once the rival is known and the search has closed. Also the one-time duel invitation
// (duelTryWindow) and the duel button.
#pragma once

#include <optional>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "leagues/league_model.h"
#include "ui/scene_canvases.h"
#include "ui/win_instant.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace tg {

class CrabGameController;
class GetRandomWordFromList;
class RandomRivalWindow;

class CrabGameWindow final : public Win_Instant {
 public:
  engine::Ref<CrabGameController> crabGameController;
  engine::Ref<engine::CanvasGroup> crabPanelAlphaGroup;
  engine::Ref<RandomRivalWindow> randomRivalWindow;
  engine::Ref<GetRandomWordFromList> wordList;
  std::optional<LeagueGame> leagueGame;

  void OnEnable() override;
  void Setup(const LeagueGame& game) { leagueGame = game; }
  void Show(Action onComplete) override;
  void Hide(Action onComplete) override;
  void OnRivalFound(const LeagueUser& rival);
  void OnCancel();
  void TurnSceneCanvas(bool turn) { sceneCanvases_.Turn(turn); }

 private:
  SceneCanvases sceneCanvases_;
  engine::Subscription rivalFound_, cancel_;
};

// Opens the duel window for the league game "coreTournament"; false (logged, and the message
// "duelNeedLeague" shown) without one. `onHidden` runs when the duel window has hidden.
bool OpenDuelWindow(std::function<void()> onHidden = {});

class TryDuelWindow final : public Win_Instant {
 public:
  void Show(Action onComplete) override;
  void AcceptButton();
  void DeclineButton();
};

// The duel button: hidden while duels are off; a press opens one duel window.
class CrabGameButton final : public engine::Component {
 public:
  bool hideIfNeedLeague = false;
  bool blocked = false;

  void Start() override;
  void OnPressButton();
  void RunGame();
};

}  // namespace tg
