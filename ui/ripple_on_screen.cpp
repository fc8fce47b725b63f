/*
 * Update asks for a ripple on a press or after enough travel, and Block then mutes both for a
 * moment through the shared blocked flag. MakeRipple takes a free pool entry or clones a new one,
 * places it under the pointer and starts a tween that fades its strength and finally frees the
 * entry.
 */
#include "ui/ripple_on_screen.h"

#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "ui/sound_manager.h"
#include "ui/ui_particles.h"

namespace tg {

namespace {
constexpr double kBlockSeconds = 0.1;
}

void RippleOnScreen::Update() {
  const engine::Vector2 pointer = engine::Input::mousePosition();
  // While blocked, lastPos follows the pointer, so distance covered in this time does not count
  // towards delta; a press made now is dropped.
  if (blocked) {
    lastPos = pointer;
    return;
  }
  if (engine::Input::GetMouseButtonDown(0)) {
    MakeRipple(pointer);
    if (SoundManager* player = SoundManager::instance()) player->PlaySound(Sounds::blop);
    // The press's own ripple is enough for this frame: travel is measured from the next one on.
    Block();
    return;
  }
  if (engine::Input::GetMouseButton(0) && (engine::Vector3(pointer) - lastPos).magnitude() > delta) {
    MakeRipple(pointer);
    Block();
    lastPos = pointer;
  }
}

void RippleOnScreen::Block() {
  blocked = true;
  engine::Tween::DelayedCall(
      kBlockSeconds, [this] { blocked = false; }, false, this);
}

void RippleOnScreen::MakeRipple(engine::Vector2 screen) {
  RippleObject* ripple = nullptr;
  // An entry whose particles are gone is passed over, even when it is inactive.
  for (auto& r : pool)
    if (!r->isActive && r->ps) {
      ripple = r.get();
      break;
    }
  if (!ripple) {
    engine::GameObject* clone = ps ? ps() : nullptr;
    UIParticles* particles = nullptr;
    if (clone) {
      clone->SetParent(gameObject(), false);
      if (engine::GameObject* first = clone->GetChild(0)) particles = first->GetComponent<UIParticles>();
    }
    // Without a template, a first child or its particles there is no ripple, and the useless clone
    // must not stay behind under this object.
    if (!particles) {
      if (clone) engine::Destroy(clone);
      return;
    }
    // The pool holds pointers, so the ripple captured by a running tween keeps its address when
    // the vector grows.
    pool.push_back(
        std::make_unique<RippleObject>(RippleObject{particles, rippleMat, rippleMax, rippleTime, false}));
    ripple = pool.back().get();
  }
  UIParticles* particles = ripple->ps.get();
  engine::GameObject* clone = particles->gameObject()->parent();
  ripple->isActive = true;
  clone->SetActive(true);
  engine::Vector3 world = engine::Camera::ScreenToWorldPoint(screen);
  world.z = 0;
  clone->transform().SetPosition(world);
  particles->Play();
  ripple->material.bumpAmt = static_cast<float>(ripple->rippleMax);
  engine::Tween::Value(static_cast<float>(ripple->rippleMax), 0.f, ripple->rippleTime,
                       [ripple](float v) { ripple->material.bumpAmt = v; })
      .SetEase(engine::Ease::outSine)
      .BindTo(this)
      .OnComplete([ripple] {
        ripple->isActive = false;
        if (UIParticles* p = ripple->ps.get()) p->gameObject()->parent()->SetActive(false);
      });
}

}  // namespace tg
