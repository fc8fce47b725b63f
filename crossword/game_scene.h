// The crossword scene "GameScene" (room gameScene): the board fitted between its corner markers, the
// typed-word row, the letter wheel with its buttons, the hints and the booster timers, the first-level
// tutorial, the panels of the level and the result flow, and the developer aids.
#pragma once

#include <functional>
#include <string>

#include "core/scene_names.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace tg {

class CrossController;
class UIParticles;

// Registers the scene builder and the sprite recipes the scene draws with.
void RegisterGameScene();
// The icons of the scene's buttons ("icon-home", "icon-shuffle", "icon-book", "icon-bulb"; the settings
// button's "icon-gear" is the options screen's).
void RegisterGameSceneArt();

// What a layer above the crossword adds to the game scene (the timer word of minigames/ sits beside the
// crossword controller): called at the end of every build of the scene, in the order added, with the
// scene's crossword controller, before any of the scene's objects wakes. One add-on per name (of this
// engine context); adding a name again replaces it.
using GameSceneAddOn = std::function<void(CrossController& cross)>;
void AddGameSceneAddOn(const std::string& name, GameSceneAddOn addOn);

// The pieces of the scene that another scene under the same sea builds with.
// A round button with an icon (a sprite id).
engine::GameObject* RoundButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                engine::Vector2 offset, float size, engine::Color tint,
                                const std::string& icon, std::function<void()> onClick);
// A wide button with a translated caption.
engine::GameObject* WideButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                               engine::Vector2 offset, engine::Vector2 size, engine::Color tint,
                               const std::string& key, std::function<void()> onClick);
// The sea: a deep gradient, light from the surface, rising bubbles and the sand far below.
void Backdrop(engine::GameObject* canvas);

// The letter wheel's objects, its centre `wheelY` above the bottom edge of `parent`.
struct LetterWheelParts {
  engine::GameObject* swipeBlock = nullptr;
  engine::GameObject* chooseOnCircleBlock = nullptr;
  engine::GameObject* chooseAnyLetterText = nullptr;  // at `wordRowY`
  engine::GameObject* wheelImage = nullptr;
  engine::GameObject* wheel = nullptr;
  UIParticles* trail = nullptr;
  engine::GameObject* letterCenter = nullptr;
  engine::GameObject* wheelBlock = nullptr;
};
LetterWheelParts BuildLetterWheel(engine::GameObject* parent, float wheelY, float wordRowY);

}  // namespace tg
