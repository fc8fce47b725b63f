// The screen builder: the one small vocabulary in which scenes, windows and panels build their object
// trees. Sizes and offsets are canvas units of the 1080 x 1920 reference; anchors and pivots are 0..1 of a
// rect; colours come from engine::palette (palette::Alpha for dims and glass). Every object gets the name
// it is given here: scripts and tests find objects by these names.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
}  // namespace engine

namespace tg::ui_build {

// ---- where a child sits ----

// A child centred on `anchor` of the parent, at `offset` from it.
engine::GameObject* Place(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                          engine::Vector2 offset, engine::Vector2 size);
// A child over the whole parent, `inset` in from every edge (beyond them when negative).
engine::GameObject* Cover(const std::string& name, engine::GameObject* parent, float inset = 0);
// Any other rect: between the anchors `min` and `max`, its `pivot` at `position` from them, and `size`
// more than the span of the anchors (the size itself when they meet).
engine::GameObject* Span(const std::string& name, engine::GameObject* parent, engine::Vector2 min,
                         engine::Vector2 max, engine::Vector2 pivot, engine::Vector2 position,
                         engine::Vector2 size);
// Makes an object that already exists cover its parent.
void Stretch(engine::GameObject* object);
// A root canvas over the screen; under a `parent`, a canvas over it that sorts by its own order.
engine::GameObject* Canvas(const std::string& name, int sortingOrder, engine::GameObject* parent = nullptr);

// ---- what an object shows ----

// An image of the sprite id (an empty id: a plain rect) in `color`; a raycast target when `hit`.
engine::Image* Picture(engine::GameObject* go, const std::string& sprite, engine::Color color,
                       bool hit = false);
// `text` as it stands; text never takes the pointer.
engine::Text* Write(engine::GameObject* go, const std::string& text, int size, engine::Color color,
                    bool bold = true, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// The translation of `key`, shown again in the new language at each language switch.
engine::Text* WriteKey(engine::GameObject* go, const std::string& key, int size, engine::Color color,
                       bool bold = true, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// Lets the text shrink down to `minSize` rather than spill over its rect.
engine::Text* Fit(engine::Text* text, int minSize);

// ---- taps ----

// A button on the object (the one it has, else a new one) that also runs `onClick`, when given.
engine::Button* Clickable(engine::GameObject* go, std::function<void()> onClick);
// A child placed as by Place, drawn as the sprite in `color`, that runs `onClick` on a tap.
engine::GameObject* PictureButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                  engine::Vector2 offset, engine::Vector2 size, const std::string& sprite,
                                  engine::Color color, std::function<void()> onClick);
// The handler of a scene builder: the target's method with these arguments, dropped once the target is
// gone, so a tap that comes after it never touches freed memory.
template <class T, class R, class... Params, class... Args>
std::function<void()> Call(std::type_identity_t<T>* target, R (T::*method)(Params...), Args... args) {
  return [ref = engine::Ref<T>(target), method, args...] {
    if (T* t = ref.get()) (t->*method)(args...);
  };
}

// ---- panels and the centred column of the start-up screens and windows ----

// A child over the whole parent in a plain `color`; it takes the touches meant for what lies below
// when `blocks`.
engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Color color,
                          bool blocks);
// A line of the translated `key` at `y` from the parent's centre: 900 wide, three times `size` high,
// pearl, bold from 56 up. An empty key leaves the text to the caller.
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& key, float y,
                    int size);
// A coral button of 520 x 160 at `y` from the parent's centre; its translated caption, "Label", shrinks to
// fit inside.
engine::GameObject* Button(const std::string& name, engine::GameObject* parent, const std::string& key,
                           float y, std::function<void()> onClick);
// A vertical list that scrolls inside `list` (clamped, masked to a viewport `inset` inside it): rows added
// to the content, "Viewport/Content", are laid out top down at their preferred heights, full width.
struct ScrollColumn {
  engine::ScrollRect* scroll = nullptr;
  engine::GameObject* content = nullptr;
};
ScrollColumn VerticalScroll(engine::GameObject* list, float inset, float spacing, engine::RectOffset padding);

}  // namespace tg::ui_build
