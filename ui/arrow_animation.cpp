/*
 * Restarts the trail from full scale one and alpha 0.8, then runs a scale and a fade tween side by
 * side with equal duration and loop count, so growth and fading stay in step.
 */
#include "ui/arrow_animation.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace tg {

void ArrowAnimation::Animate(std::function<void()> onComplete) {
  engine::CanvasGroup* trail = whiteTrail.get();
  if (!trail) return;
  constexpr int kPulses = 3;
  trail->gameObject()->transform().SetLocalScale(engine::Vector3::one());
  trail->alpha = 0.8f;
  engine::Tween::Scale(trail->gameObject(), maxScale, time).SetEase(engine::Ease::outSine).SetLoops(kPulses);
  engine::Fade(trail, 0, time)
      .SetEase(engine::Ease::outQuart)
      .SetLoops(kPulses)
      .BindTo(this)
      .OnComplete([done = std::move(onComplete)] {
        // Only the fade carries the callback, so it is not called a second time by the scale
        // tween.
        if (done) done();
      });
}

}  // namespace tg
