/*
 * Start plays the idle loop and calls Animate, which schedules one delayed action; that action's
 * completion calls PlayIdle and Animate again, so the cycle feeds itself. tweenId holds the
 * pending call, which ResetTween drops on a restart or on destruction.
 */
#include "ui/spine_idle_random_actions.h"

#include "engine/random/random.h"
#include "engine/tween/tween.h"

namespace tg {

void SpineIdleRandomActions::Start() {
  PlayIdle();
  Animate();
}

void SpineIdleRandomActions::PlayIdle() {
  spineAnimation.Play(skeletonGraphics.get(), idleAnimation, true);
}

void SpineIdleRandomActions::Animate() {
  // A call still pending is dropped first, so calling Animate twice leaves one action waiting, not
  // two.
  ResetTween();
  if (actionAnimations.empty()) return;
  // The defaults 3 and 6 give 3, 4 or 5.
  const int pause = engine::Random::Range(minPauseTime, maxPauseTime);
  const std::string action =
      actionAnimations[engine::Random::Range(0, static_cast<int>(actionAnimations.size()))];
  tweenId = engine::Tween::DelayedCall(
                pause,
                [this, action] {
                  // The handler lives on the renderer, which may outlive this component.
                  engine::Ref<SpineIdleRandomActions> self(this);
                  SpineAnimation().Play(skeletonGraphics.get(), action, false).SetOnComplete([self] {
                    if (SpineIdleRandomActions* me = self.get()) {
                      me->PlayIdle();
                      me->Animate();
                    }
                  });
                },
                false, this)
                .id();
}

void SpineIdleRandomActions::ResetTween() {
  if (tweenId) engine::Tweens().Kill(tweenId);
  tweenId = 0;
}

}  // namespace tg
