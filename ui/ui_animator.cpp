/*
 * Moves or scales an object between two states, with atTheStart telling which one it is in. Play
 * picks its target from that flag, and the tween's completion calls Finished, which flips the flag
 * and raises onComplete, so the next Play goes the other way. UIMove also keeps its tween's id, so
 * that a new play or a jump to either state replaces the running one.
 */
#include "ui/ui_animator.h"

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"

namespace tg::UIAnimation {

void UIMove::OnEnable() {
  // The start is captured once: a later enable may find the object moved.
  if (captured_) return;
  engine::GameObject* g = animatedTransform.get();
  if (!g) return;
  captured_ = true;
  initPos = g->transform().position();
  atTheStart = true;
}

void UIMove::Cancel() {
  if (tweenId) engine::Tweens().Kill(tweenId);
  tweenId = 0;
}

void UIMove::Play(const AnimationSettings& settings) {
  Cancel();
  engine::GameObject* g = animatedTransform.get();
  if (!g) return;
  // Targets are absolute, so a replay from mid-way still ends on one: x 10 with a translation of 5
  // gives 15 or 10.
  const engine::Vector3 target = atTheStart ? initPos + translateVector : initPos;
  tweenId = engine::Tween::Move(g, target, settings.time)
                .SetEase(settings.ease)
                .SetUpdate(settings.unscaledTime)
                .SetDelay(settings.delay)
                .BindTo(this)
                .OnComplete([this] {
                  // Cleared before Finished, since a handler of onComplete may start a new play
                  // that stores its own id.
                  tweenId = 0;
                  Finished();
                })
                .id();
}

void UIMove::SetToStart() {
  Cancel();
  if (engine::GameObject* g = animatedTransform.get()) g->transform().SetPosition(initPos);
  atTheStart = true;
}

void UIMove::SetToFinish() {
  Cancel();
  if (engine::GameObject* g = animatedTransform.get()) g->transform().SetPosition(initPos + translateVector);
  atTheStart = false;
}

void UIScale::Play(const AnimationSettings& settings) {
  // Snaps to the state the flag names, so the tween runs the whole way between from and to.
  if (atTheStart) {
    SetToStart();
  } else {
    SetToFinish();
  }
  engine::GameObject* g = animatedTransform.get();
  if (!g) return;
  engine::Tween::Scale(g, atTheStart ? to : from, settings.time)
      .SetEase(settings.ease)
      .SetUpdate(settings.unscaledTime)
      .SetDelay(settings.delay)
      .BindTo(this)
      .OnComplete([this] { Finished(); });
}

void UIScale::SetToStart() {
  if (engine::GameObject* g = animatedTransform.get()) g->transform().SetLocalScale(from);
  atTheStart = true;
}

void UIScale::SetToFinish() {
  if (engine::GameObject* g = animatedTransform.get()) g->transform().SetLocalScale(to);
  atTheStart = false;
}

}  // namespace tg::UIAnimation
