// The common look of a window template: the window stretched over its container with a rounded navy card
// in the middle.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace tg {

class WindowMotor;
class Win_Basic;

// Stretches `window` over its parent and returns the card "Card" of `size` centred in it.
engine::GameObject* BuildWindowCard(engine::GameObject* window, engine::Vector2 size);
// An empty text that wraps inside `size`, `y` canvas units from the card's centre.
engine::Text* WrappedText(engine::GameObject* card, const std::string& name, float y, int fontSize,
                          engine::Vector2 size);
// A button with the translated caption `key` that closes the window through its motor.
void CloseButtonOf(WindowMotor* motor, engine::GameObject* card, const std::string& name,
                   const std::string& key, float y);
// The round cross in the card's top-right corner; it runs `onClick`, else the motor's close button.
void CornerCloseButton(WindowMotor* motor, engine::GameObject* card, const std::string& name,
                       std::function<void()> onClick = {});

// A developer window: its Win_Basic on `root` (destroyed after close), a tall card with `title` on top
// (none when empty); returns the card.
engine::GameObject* BuildDeveloperWindow(engine::GameObject& root, const std::string& title,
                                         Win_Basic** window);

// A one-line field of a sign-in page: `placeholder` while empty, 64 characters at most.
engine::InputField* BuildCardField(engine::GameObject* card, const std::string& name, float y,
                                   engine::Vector2 size, const std::string& placeholder);

// The name field of the profile windows: a player's name fits in it and shows as typed, never as markup.
engine::InputField* BuildNameField(engine::GameObject* parent, float y);

}  // namespace tg
