/*
 * Turns frame time into a number of particles, places each one and leaves it to its own tweens and
 * a timed destroy. Play and Stop only switch the emission; Update does the spawning and remembers
 * the emitter's position, from which the next frame's trail is drawn.
 */
#include "ui/ui_particles.h"

#include "engine/core/engine.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace tg {

void UIParticles::Play() {
  // Calling Play while already playing keeps last_, so a running trail is not broken.
  if (!playing_) restart_ = true;
  playing_ = true;
}

void UIParticles::Update() {
  if (!playing_ || rate <= 0) return;
  const engine::Vector3 now = transform().position();
  if (restart_) last_ = now;
  restart_ = false;
  // The fraction is carried over to later frames: a rate of 20 at 60 frames per second adds about
  // 0.33, so a particle comes roughly every third frame.
  pending_ += static_cast<float>(engine::Time::deltaTime()) * rate;
  const int count = static_cast<int>(pending_);
  for (int i = 1; i <= count; ++i) {
    // Four particles sit at 0.25, 0.5, 0.75 and 1 of the way; 0 is skipped because the previous
    // frame ended there.
    const float k = static_cast<float>(i) / static_cast<float>(count);
    Emit(trail ? engine::Vector3::Lerp(last_, now, k) : now);
  }
  pending_ -= static_cast<float>(count);
  last_ = now;
}

void UIParticles::Emit(engine::Vector3 at) {
  engine::GameObject* parent = trail && gameObject()->parent() ? gameObject()->parent() : gameObject();
  engine::GameObject* p = engine::GameObject::Create("Particle", parent);
  p->transform().SetSizeDelta({size, size});
  if (trail) {
    p->transform().SetPosition(at);
    p->SetSiblingIndex(gameObject()->siblingIndex());  // under the emitter's own drawing
  } else {
    p->transform().SetAnchoredPosition({engine::Random::Range(-spread, spread), 0});
  }
  auto* image = p->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = false;
  if (speed != 0)
    engine::Tween::LocalMoveY(p, p->transform().localPosition().y + speed * lifetime, lifetime)
        .SetEase(engine::Ease::outQuad);
  if (endScale != 1) engine::Tween::Scale(p, endScale, lifetime).SetEase(engine::Ease::inQuad);
  engine::Fade(image, 0, lifetime).SetEase(engine::Ease::inQuad);
  engine::Destroy(p, lifetime);
}

}  // namespace tg
