// A looping procedural wobble: still, a few waves of motion, still again; rotate, shake or squeeze.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tg {

class SimpleAnimations : public engine::Component {
 public:
  enum class Style { None, Rotating, Shaking, Squeezing, SqueezingX };

  Style animationStyle = Style::None;
  int waveCount = 2;
  float duration = 0.5f;
  float pauseBefore = 0.5f;
  float pauseAfter = 2;
  float amplitude = 1;
  bool unscaledTime = false;

  float animationTime = 0;
  float animationValue = 0;
  float tempValue = 0;

  void OnEnable() override;
  void Update() override;
  void ResetAnimationTime() { animationTime = 0; }
  void ResetScale();

 private:
  bool saved_ = false;
  engine::Vector3 initialPosition, initialRotation, initialScale;
};

}  // namespace tg
