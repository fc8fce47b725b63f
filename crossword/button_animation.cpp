/*
 * Chains two scale tweens into one sequence and keeps its id, so that a repeated press kills the
 * old sequence before two of them drive the same scale.
 */
#include "crossword/button_animation.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace tg {

void ButtonAnimation::Animate() {
  if (tweenId) engine::Tweens().Kill(tweenId);
  tweenId = engine::Tween::NewSequence()
                .Append(engine::Tween::Scale(gameObject(), 0.8f, 0.1).SetEase(engine::Ease::outExpo))
                .Append(engine::Tween::Scale(gameObject(), 1.0f, 0.5).SetEase(engine::Ease::outBack))
                .SetTarget(gameObject())
                .id();
}

}  // namespace tg
