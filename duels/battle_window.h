// The way into the battle: the menu's battle button (the connection check, the backend user and the
// duel name first) and the battle window, which shows the bet and the rating, takes the bet and loads the
// battle scene, and opens the rating board.
#pragma once

#include <functional>

#include "core/canvas_wins.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "ui/win_basic.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace tg {

class BattleButton final : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> checkConnectionText;
  engine::Vector3 checkTextInitPos;
  bool process = false;
  // Loads the signed-in player's duel record before the window opens; none: opens at once.
  std::function<void(std::function<void()>)> loadMainInfo;

  void PressBattleButton();
  void ShowBattleWindow();
  void ShowCheckConnectionText();

  void Awake() override;

 private:
  void Done();
};

class BattleWindow final : public Win_Basic {
 public:
  engine::Ref<engine::Text> battlePriceText;
  engine::Ref<engine::Text> usernameText;
  engine::Ref<engine::Text> statsText;
  engine::Ref<engine::GameObject> leaderboardButton;  // hidden while the battle is off

  void Show(Action onComplete) override;
  void MakeDeal();
  void GetLeaderboard();
  // Developers' probe of the "leaderboard" node: logged only.
  void GetLeaderboard2();
};

// Opens the window of `id`; false when the game has no such window.
bool OpenBattleWindow(CanvasWins id);

}  // namespace tg
