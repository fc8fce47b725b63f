// Small builders of the hint objects: a placed box, its picture and caption, a click bound to a component.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tg::hint_build {

// A child centred on `anchor` (0..1 of the parent) at `offset` from it.
engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 offset, engine::Vector2 size);
// A child over the whole parent.
engine::GameObject* Cover(const std::string& name, engine::GameObject* parent);
engine::Image* Picture(engine::GameObject* go, const std::string& sprite, engine::Color color,
                       bool hit = false);
// A bold centred caption that shrinks to fit its box.
engine::Text* Caption(engine::GameObject* go, const std::string& text, int size, engine::Color color);
// A button on the object (a picture makes it hittable) that runs onClick.
engine::Button* Clickable(engine::GameObject* go, std::function<void()> onClick);

// A call of the component's method that is dropped once the component is gone.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
  engine::Ref<T> ref(target);
  return [ref, method] {
    if (T* t = ref.get()) (t->*method)();
  };
}

}  // namespace tg::hint_build
