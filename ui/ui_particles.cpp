#include "ui/ui_particles.h"

#include "engine/core/engine.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace tg {

void UIParticles::Update() {
  if (!playing_ || rate <= 0) return;
  pending_ += static_cast<float>(engine::Time::deltaTime()) * rate;
  for (; pending_ >= 1; pending_ -= 1) Emit();
}

void UIParticles::Emit() {
  engine::GameObject* p = engine::GameObject::Create("Particle", gameObject());
  p->transform().SetSizeDelta({size, size});
  p->transform().SetAnchoredPosition({engine::Random::Range(-spread, spread), 0});
  auto* image = p->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = false;
  engine::Tween::LocalMoveY(p, p->transform().localPosition().y + speed * lifetime, lifetime)
      .SetEase(engine::Ease::outQuad);
  engine::Fade(image, 0, lifetime).SetEase(engine::Ease::inQuad);
  engine::Destroy(p, lifetime);
}

}  // namespace tg
