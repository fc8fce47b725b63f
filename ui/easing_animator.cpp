/*
 * Animates position, scale or alpha with coroutines, one per request. The public calls ignore a
 * null target and start a routine that writes an eased value each frame, then the exact end value,
 * then calls onComplete. Routines hold references rather than raw pointers, and end without the
 * callback if the target is gone. One instance per engine is kept in a service slot.
 */
#include "ui/easing_animator.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"

namespace tg {

namespace {

struct EasingAnimatorSlot {
  explicit EasingAnimatorSlot(engine::Engine&) {}
  engine::Ref<EasingAnimator> instance;
};

EasingAnimatorSlot& Slot() {
  return engine::Engine::Current().Service<EasingAnimatorSlot>();
}

void Write(engine::RectTransform& t, bool scale, bool local, engine::Vector3 v) {
  if (scale) {
    t.SetLocalScale(v);
  } else if (local) {
    t.SetLocalPosition(v);
  } else {
    t.SetPosition(v);
  }
}

}  // namespace

EasingAnimator* EasingAnimator::Instance() {
  return Slot().instance.get();
}

void EasingAnimator::Awake() {
  EasingAnimator* current = Slot().instance.get();
  // A second live animator disables itself; one already waiting to be destroyed gives up the slot,
  // so a replacement can take over.
  if (current && current != this && !current->destroyPending()) {
    SetEnabled(false);
    return;
  }
  Slot().instance = this;
}

void EasingAnimator::MoveElementUI(engine::RectTransform* e, engine::Vector3 from, engine::Vector3 to,
                                   float time, EasingFunction func, std::function<void()> onComplete,
                                   float delay, bool localPos) {
  if (!e) return;
  StartRoutine(Animate(&e->gameObject(), localPos ? Channel::localPosition : Channel::position, from, to,
                       time, func, std::move(onComplete), delay));
}

void EasingAnimator::ScaleElementUI(engine::RectTransform* e, engine::Vector3 from, engine::Vector3 to,
                                    float time, EasingFunction func, std::function<void()> onComplete,
                                    float delay) {
  if (!e) return;
  StartRoutine(Animate(&e->gameObject(), Channel::scale, from, to, time, func, std::move(onComplete), delay));
}

void EasingAnimator::AlphaAnimUI(engine::CanvasGroup* canvasGroup, float from, float to, float time,
                                 EasingFunction func, std::function<void()> onComplete) {
  if (!canvasGroup) return;
  StartRoutine(Fade(canvasGroup, from, to, time, func, std::move(onComplete)));
}

// Arguments are taken by value because the routine outlives the call that started it. The start
// value is not written until the delay has passed.
engine::Routine EasingAnimator::Animate(engine::Ref<engine::GameObject> element, Channel channel,
                                        engine::Vector3 from, engine::Vector3 to, float time,
                                        EasingFunction func, std::function<void()> onComplete, float delay) {
  const bool scale = channel == Channel::scale;
  const bool local = channel == Channel::localPosition;
  if (delay > 0) co_await engine::Seconds(delay);
  // Zero or negative time skips the loop, which also avoids dividing by it, and the target jumps
  // to its end value.
  if (time > 0) {
    // The last eased frame lies at or just below t = 1; the exact end is written below.
    for (float t = 0; t <= 1; t += static_cast<float>(engine::Time::deltaTime()) / time) {
      // Looked up again after each wait, since the object may have been destroyed between frames.
      engine::GameObject* g = element.get();
      if (!g) co_return;
      Write(g->transform(), scale, local, EasingTools::EaseVector(func, from, to, t));
      co_await engine::NextFrame();
    }
  }
  engine::GameObject* g = element.get();
  if (!g) co_return;
  Write(g->transform(), scale, local, to);
  if (onComplete) onComplete();
}

engine::Routine EasingAnimator::Fade(engine::Ref<engine::CanvasGroup> group, float from, float to, float time,
                                     EasingFunction func, std::function<void()> onComplete) {
  if (time > 0) {
    // Unlike Animate, t = 1 is left out: with time 0.5 and frames of 0.125 s, eased values are
    // written at 0, 0.25, 0.5 and 0.75, and the next frame writes the end. Animate would ease at 1
    // too and finish a frame later.
    for (float t = 0; t < 1; t += static_cast<float>(engine::Time::deltaTime()) / time) {
      engine::CanvasGroup* g = group.get();
      if (!g) co_return;
      g->alpha = EasingTools::Ease(func, from, to, t);
      co_await engine::NextFrame();
    }
  }
  engine::CanvasGroup* g = group.get();
  if (!g) co_return;
  g->alpha = to;
  if (onComplete) onComplete();
}

}  // namespace tg
