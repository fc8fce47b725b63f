/*
 * Update advances a looping clock, turns it into a progress from 0 to 1 and then a sine, and
 * applies that sine to the pose saved by OnEnable. Starting from the saved pose each frame keeps
 * errors from adding up.
 */
#include "ui/simple_animations.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/scene/rect_transform.h"

namespace tg {

void SimpleAnimations::OnEnable() {
  // Only the first enable saves the pose; a later one could catch the object in mid-wave.
  if (saved_) return;
  saved_ = true;
  initialPosition = transform().localPosition();
  initialRotation = transform().localEulerAngles();
  initialScale = transform().localScale();
}

void SimpleAnimations::ResetScale() {
  transform().SetLocalScale(initialScale);
}

void SimpleAnimations::Update() {
  animationTime +=
      static_cast<float>(unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
  // A zero duration would divide by zero: the motion then takes no time and is never seen.
  float v = duration > 0 ? (animationTime - pauseBefore) / duration : 0;
  if (animationTime > pauseBefore + duration + pauseAfter) {
    animationTime = 0;
    v = 0;
  }
  // Clamping holds 0 before the motion and 1 after it, where whole waves bring the sine back to
  // about 0. With the defaults, a time of 0.5625 gives 0.125 and a sine of 1.
  animationValue = engine::mathf::Clamp01(v);
  const float s = std::sin(animationValue * waveCount * 2 * 3.14159265f);
  switch (animationStyle) {
    case Style::Rotating: {
      engine::Vector3 e = initialRotation;
      e.z += s * amplitude;
      transform().SetLocalEulerAngles(e);
      break;
    }
    case Style::Shaking:
      transform().SetLocalPosition({initialPosition.x + s * amplitude, initialPosition.y, initialPosition.z});
      break;
    case Style::Squeezing:
      // With amplitude 1.2 and a sine of 1 the width is multiplied by 1.2 and the height divided
      // by it, which keeps the area.
      tempValue = s * (amplitude - 1) + 1;
      // tempValue reaches 0 only for amplitudes of 2 and more; keep the height finite there.
      transform().SetLocalScale({initialScale.x * tempValue,
                                 tempValue != 0 ? initialScale.y / tempValue : initialScale.y,
                                 initialScale.z});
      break;
    case Style::SqueezingX:
      tempValue = s * (amplitude - 1) + 1;
      transform().SetLocalScale({initialScale.x * tempValue, initialScale.y, initialScale.z});
      break;
    case Style::None:
      break;
  }
}

}  // namespace tg
