// The look of the SDK stand-ins' own screens: a shade over the game and a white sheet at the foot of the
// screen with its labels and buttons, in canvas units of the 1080 x 1920 reference.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace platform::standin_sheet {

// A root canvas at `sortingOrder` with a shade that blocks the game below, kept across scenes.
engine::GameObject* Screen(const char* name, int sortingOrder);
// A child centred at `pos` from the parent's centre; drawn as `sprite` in `color` when a sprite is given.
engine::GameObject* Box(const char* name, engine::GameObject* parent, engine::Vector2 pos,
                        engine::Vector2 size, const char* sprite, engine::Color color);
// A centred line that shrinks to fit its box.
engine::Text* Label(engine::GameObject* parent, const std::string& text, int size, engine::Color color,
                    engine::Vector2 pos, engine::Vector2 box);
// A rounded button with a white caption.
engine::GameObject* Button(const char* name, engine::GameObject* parent, const std::string& caption,
                           engine::Color color, engine::Vector2 pos, std::function<void()> onClick);

}  // namespace platform::standin_sheet
