// Small builders for the start-up screens and the privacy window: a canvas, a stretched panel, a label
// and a button, each named so that scripts and tests find it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg::ui_build {

// Makes the object cover its parent.
void Stretch(engine::GameObject* object);
// A root canvas object stretched over the screen.
engine::GameObject* Canvas(const std::string& name, int sortingOrder, engine::GameObject* parent = nullptr);
// A child stretched over its parent, with an image of `color` (a raycast target when `blocks`).
engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, engine::Color color,
                          bool blocks);
// A centred label of the translated `key` at `y` canvas units from the parent's centre; it follows
// language switches. An empty key leaves the text to the caller.
engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& key, float y,
                    int size);
// A button named `name` with a translated caption; `onClick` runs on a click.
engine::GameObject* Button(engine::GameObject* parent, const std::string& name, const std::string& key,
                           float y, std::function<void()> onClick);

}  // namespace tg::ui_build
