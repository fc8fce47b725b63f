// Shakes its object's rotation with a strength that decays over game time, then restores the rotation.
#pragma once

#include "engine/scene/component.h"

namespace tg {

class ShakeCam : public engine::Component {
 public:
  float originRotation = 0;  // world z angle in degrees before the shake
  float shake_decay = 0;     // intensity lost per second
  float shake_intensity = 0;
  bool isShake = false;

  // A shake during a shake starts from the current (shaken) rotation, which is then the one restored.
  void Shake(float intensity, float shakeDekay);
  void Update() override;
};

}  // namespace tg
