// The duel's window templates: the duel window with the round (crabGameWindow), the rival search
// (randomRivalWindow) and the one-time invitation (duelTryWindow); and the main menu's duel button.
#pragma once

namespace engine {
class GameObject;
}

namespace tg {

class CrabGameButton;

// Registers the three templates; calling it again changes nothing.
void RegisterDuelWindows();
// The duel button on `canvas`, on its left side under the pirates.
CrabGameButton* BuildCrabGameButton(engine::GameObject* canvas);

}  // namespace tg
