// The battle scene "BattleScene" (room battleScene) under the game scene's sea, its windows (the battle
// window, the leave confirmation, the rating board) and the menu's battle button with the lobby notice.
#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace tg {

class BattleButton;
class LobbyListener;

// Registers the scene builder, the window templates and the templates of the coins and the board rows.
void RegisterBattleScene();
// The battle button on a menu canvas, the lobby listener and its notice.
BattleButton* BuildBattleButton(engine::GameObject* canvas);

}  // namespace tg
