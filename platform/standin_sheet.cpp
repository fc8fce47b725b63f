/*
 * Builds an overlay from scene objects: a root canvas with a dimming shade, then boxes, labels and
 * buttons parented below it. Label and Button both place themselves through Box, one without a
 * sprite and the other with a card sprite. Nothing is stored here, so the caller keeps the
 * returned root and removes it when the overlay is done.
 */
#include "platform/standin_sheet.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace platform::standin_sheet {

engine::GameObject* Screen(const char* name, int sortingOrder) {
  engine::GameObject* root = engine::GameObject::Create(name);
  root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  engine::GameObject* shade = engine::GameObject::Create("Shade", root);
  // Anchors at opposite corners with a zero size delta stretch the shade over the whole canvas.
  shade->transform().SetAnchors({0, 0}, {1, 1});
  shade->transform().SetSizeDelta({0, 0});
  shade->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.55f};  // blocks the game below
  engine::DontDestroyOnLoad(root);
  return root;
}

engine::GameObject* Box(const char* name, engine::GameObject* parent, engine::Vector2 pos,
                        engine::Vector2 size, const char* sprite, engine::Color color) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  go->transform().SetSizeDelta(size);
  go->transform().SetAnchoredPosition(pos);
  // Without a sprite no Image is added and `color` goes unused, which leaves a bare rectangle for
  // Label.
  if (sprite) {
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
  }
  return go;
}

engine::Text* Label(engine::GameObject* parent, const std::string& text, int size, engine::Color color,
                    engine::Vector2 pos, engine::Vector2 box) {
  engine::GameObject* go = Box("Label", parent, pos, box, nullptr, color);
  auto* t = go->AddComponent<engine::Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  t->SetResizeTextForBestFit(true);
  t->color = color;
  t->raycastTarget = false;
  return t;
}

engine::GameObject* Button(const char* name, engine::GameObject* parent, const std::string& caption,
                           engine::Color color, engine::Vector2 pos, std::function<void()> onClick) {
  engine::GameObject* button = Box(name, parent, pos, {760, 110}, "card:0.3", color);
  // The caption box leaves 30 units free at each side and 10 above and below: (760 - 700) / 2 and
  // (110 - 90) / 2.
  Label(button, caption, 46, engine::Color::white(), {0, 0}, {700, 90});
  button->AddComponent<engine::Button>()->onClick.Add(std::move(onClick));
  return button;
}

}  // namespace platform::standin_sheet
