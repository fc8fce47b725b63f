#include "ui/window_card.h"

#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"
#include "ui/window_motor.h"

namespace tg {

engine::GameObject* BuildWindowCard(engine::GameObject* window, engine::Vector2 size) {
  window->transform().SetAnchors({0, 0}, {1, 1});
  window->transform().SetSizeDelta({0, 0});
  engine::GameObject* card = engine::GameObject::Create("Card", window);
  card->transform().SetSizeDelta(size);
  auto* image = card->AddComponent<engine::Image>();
  image->sprite = "rounded:0.1";
  image->color = engine::palette::navy;
  return card;
}

engine::Text* WrappedText(engine::GameObject* card, const std::string& name, float y, int fontSize,
                          engine::Vector2 size) {
  engine::Text* text = ui_build::Label(card, name, "", y, fontSize);
  text->transform().SetSizeDelta(size);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  return text;
}

void CloseButtonOf(WindowMotor* motor, engine::GameObject* card, const std::string& name,
                   const std::string& key, float y) {
  engine::Ref<WindowMotor> self(motor);
  ui_build::Button(card, name, key, y, [self] {
    if (WindowMotor* m = self.get()) m->CloseButton();
  });
}

}  // namespace tg
