// The crossword scene "GameScene" (room gameScene): the board fitted between its corner markers, the
// typed-word row, the letter wheel with its buttons, the hints and the booster timers, the first-level
// tutorial, the panels of the level and the result flow, and the developer aids.
#pragma once

#include "core/scene_names.h"

namespace tg {

// Registers the scene builder and the sprite recipes the scene draws with.
void RegisterGameScene();
// The icons of the scene's buttons ("icon-home", "icon-gear", "icon-shuffle", "icon-book", "icon-bulb").
void RegisterGameSceneArt();

}  // namespace tg
