/*
 * Assembles interface objects in small steps. Box and Cover create a child and set its rectangle;
 * Picture, Caption and Clickable put a component on an object the caller already has and return it
 * for further setup. No state is kept between calls.
 */
#include "crossword/hint_build.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tg::hint_build {

engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 offset, engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  engine::RectTransform& t = go->transform();
  // With both anchors on one point the size delta is the box's full size, independent of the
  // parent's.
  t.SetAnchors(anchor, anchor);
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(offset);
  return go;
}

engine::GameObject* Cover(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  engine::RectTransform& t = go->transform();
  // Anchors in opposite corners and a zero size delta keep the rectangle equal to the parent's,
  // even when that is resized.
  t.SetAnchors({0, 0}, {1, 1});
  t.SetSizeDelta({0, 0});
  t.SetAnchoredPosition({0, 0});
  return go;
}

engine::Image* Picture(engine::GameObject* go, const std::string& sprite, engine::Color color, bool hit) {
  auto* image = go->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = hit;
  return image;
}

engine::Text* Caption(engine::GameObject* go, const std::string& text, int size, engine::Color color) {
  auto* t = go->AddComponent<engine::Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->color = color;
  t->SetFontStyle(engine::FontStyle::Bold);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  // The lower bound may not exceed the requested size: 40 can shrink to 22, while 18 gives min(18,
  // 22) = 18 and stays fixed.
  t->SetResizeTextMinSize(std::min(size, 22));
  t->SetResizeTextMaxSize(size);
  t->SetResizeTextForBestFit(true);
  t->raycastTarget = false;
  return t;
}

engine::Button* Clickable(engine::GameObject* go, std::function<void()> onClick) {
  // A repeated call reuses the button and adds one more handler beside the earlier ones.
  auto* button = go->GetComponent<engine::Button>();
  if (!button) button = go->AddComponent<engine::Button>();
  if (onClick) button->onClick.Add(button, std::move(onClick));
  return button;
}

}  // namespace tg::hint_build
