// The crossword scene "GameScene" (room gameScene): the board fitted between its corner markers, the
// typed-word row, the letter wheel with its buttons, the hints and the booster timers, the first-level
// tutorial, the panels of the level and the result flow, and the developer aids.
#pragma once

#include "core/scene_names.h"

namespace tg {

// Registers the scene builder and the sprite recipes the scene draws with.
void RegisterGameScene();
// The icons of the scene's buttons ("icon-home", "icon-shuffle", "icon-book", "icon-bulb"; the settings
// button's "icon-gear" is the options screen's).
void RegisterGameSceneArt();

}  // namespace tg
