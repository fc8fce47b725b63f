/*
 * Subscribes to a fly animator's element start and scales each element from there. SetFly drops
 * the former subscription first, so null simply detaches.
 */
#include "ui/fly_element_scale.h"

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"

namespace tg {

void FlyElementScale::SetFly(Fly* fly) {
  subscription_.reset();
  if (!fly) return;
  // Copied once; later changes to the animator's time are not followed.
  if (syncrhonizeTime) time = fly->GetTime();
  subscription_ = fly->OnElementStart().Subscribe(this, [this](engine::RectTransform* t) {
    if (!t) return;
    if (useStartScale) t->SetLocalScale(startScale);
    engine::Tween::Scale(&t->gameObject(), finishScale, time).SetEase(ease);
  });
}

}  // namespace tg
