/*
 * Swings an object along a line around its resting place by a sine of elapsed time.
 */
#include "ui/pointer_animation.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/scene/rect_transform.h"

namespace tg {

void PointerAnimation::OnEnable() {
  // Only the first enable stores the rest position; a later one could catch the pointer mid-swing.
  if (saved_) return;
  saved_ = true;
  initPos = transform().localPosition();
}

void PointerAnimation::LateUpdate() {
  time_ += static_cast<float>(unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
  if (!animate) return;
  const float length = offsetVector.magnitude();
  // No direction, no motion (rather than a division by zero).
  if (length <= 0) return;
  transform().SetLocalPosition(initPos + offsetVector * (amp * std::sin(time_ * freq) / length));
}

}  // namespace tg
