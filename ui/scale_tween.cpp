/*
 * Tweens scaledObject to finishScale with the configured time and easing, then raises onComplete.
 */
#include "ui/scale_tween.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace tg {

void ScaleTween::Scale() {
  engine::Tween::Scale(scaledObject.get(), finishScale, time).SetEase(ease).BindTo(this).OnComplete([this] {
    onComplete.Invoke();
  });
}

}  // namespace tg
