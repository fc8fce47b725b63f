#include "ui/ui_build.h"

#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/localized_text.h"

namespace tg::ui_build {

void Stretch(engine::GameObject* go) {
  engine::RectTransform& t = go->transform();
  t.SetAnchors({0, 0}, {1, 1});
  t.SetSizeDelta({0, 0});
  t.SetAnchoredPosition({0, 0});
}

engine::GameObject* Canvas(const std::string& name, int sortingOrder, engine::GameObject* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->overrideSorting = parent != nullptr;
  if (parent) Stretch(go);
  return go;
}

engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, engine::Color color,
                          bool blocks) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  Stretch(go);
  auto* image = go->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = blocks;
  return go;
}

engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& key, float y,
                    int size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform().SetSizeDelta({900, static_cast<float>(size) * 3});
  go->transform().SetAnchoredPosition({0, y});
  auto* text = go->AddComponent<engine::Text>();
  if (!key.empty()) go->AddComponent<LocalizedText>()->SetKey(key);
  text->SetFontSize(size);
  text->SetFontStyle(size >= 56 ? engine::FontStyle::Bold : engine::FontStyle::Normal);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->color = engine::palette::pearl;
  text->raycastTarget = false;
  return text;
}

engine::GameObject* Button(engine::GameObject* parent, const std::string& name, const std::string& key,
                           float y, std::function<void()> onClick) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform().SetSizeDelta({520, 160});
  go->transform().SetAnchoredPosition({0, y});
  auto* image = go->AddComponent<engine::Image>();
  image->sprite = "rounded:0.45";
  image->color = engine::palette::coral;
  auto* button = go->AddComponent<engine::Button>();
  button->onClick.Add(button, std::move(onClick));
  engine::Text* caption = Label(go, "Label", key, 0, 56);
  // The caption fits inside the button: long translations shrink instead of spilling over.
  caption->transform().SetAnchors({0, 0}, {1, 1});
  caption->transform().SetSizeDelta({-60, -30});
  caption->transform().SetAnchoredPosition({0, 0});
  caption->SetResizeTextMinSize(24);
  caption->SetResizeTextMaxSize(56);
  caption->SetResizeTextForBestFit(true);
  return go;
}

}  // namespace tg::ui_build
