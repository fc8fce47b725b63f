/*
 * Runs one delayed tween per object and counts arrivals by index. Animate fixes each target at
 * handover, while the start is read either then or when the object's delay ends, as
 * StartsAtAnimate says. The tween callbacks hold weak references to the objects, so arrivals are
 * still reported for destroyed ones. SetComplete passes each arrival on and closes the flight with
 * the last index.
 */
#include "ui/fly.h"

#include <algorithm>
#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"
#include "ui/flying_object.h"

namespace tg {

void Fly::Animate(std::vector<engine::RectTransform*>& objs, std::function<void()> onComplete) {
  if (reverseObjectsList) std::reverse(objs.begin(), objs.end());
  const int count = static_cast<int>(objs.size());
  if (count == 0) {
    // Nothing to fly: report at once, or whoever waits for the arrival would wait forever.
    if (onComplete) onComplete();
    this->onComplete.Invoke();
    return;
  }
  // All tweens share one copy of the callback, which lives as long as any of them holds it.
  auto shared = std::make_shared<std::function<void()>>(std::move(onComplete));
  for (int i = 0; i < count; ++i) {
    engine::RectTransform* t = objs[i];
    engine::Ref<engine::GameObject> obj(t ? &t->gameObject() : nullptr);
    // Asked once per object, so a subclass may give each its own landing point.
    const engine::Vector3 end = GetTargetPos();
    auto start = std::make_shared<engine::Vector3>(t ? t->position() : engine::Vector3::zero());
    if (StartsAtAnimate() && t) t->gameObject().SetActive(true);
    // The animator is the tween's target, so the callbacks below never outlive it.
    engine::Tween::Value(0.f, 1.f, time,
                         [this, obj, start, end](float v) {
                           if (engine::GameObject* g = obj.get()) {
                             g->transform().SetPosition(*start + (end - *start) * v + ArcOffset(v));
                           }
                         })
        .SetEase(tweenType)
        .SetDelay(i * pauseStep)
        .SetTarget(this)
        .OnStart([this, obj, start] {
          engine::GameObject* g = obj.get();
          // Read only now because the object may have moved while it waited for its turn.
          if (g && !StartsAtAnimate()) {
            *start = g->transform().position();
            g->SetActive(true);
          }
          onElementStart.Invoke();
          onElementStartFn_.Invoke(g ? &g->transform() : nullptr);
        })
        .OnComplete([this, obj, i, count, shared] {
          engine::GameObject* g = obj.get();
          SetComplete(g, i, count, *shared);
          onElementFinishFn_.Invoke(g ? &g->transform() : nullptr);
        });
  }
}

void Fly::SetComplete(engine::GameObject* obj, int index, int count,
                      const std::function<void()>& onComplete) {
  if (sendCompleteToFlyingObjects && obj)
    if (auto* element = obj->GetComponent<FlyingObject>()) element->SetComplete(count == index + 1);
  onElementComplete.Invoke();
  // With equal durations and a positive pauseStep the last index lands last: three objects at time
  // 1 and step 0.2 arrive at 1, 1.2 and 1.4 seconds.
  if (count != index + 1) return;
  if (onComplete) onComplete();
  this->onComplete.Invoke();
}

}  // namespace tg
