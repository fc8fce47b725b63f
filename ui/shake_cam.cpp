#include "ui/shake_cam.h"

#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/random/random.h"
#include "engine/scene/rect_transform.h"

namespace tg {

void ShakeCam::Shake(float intensity, float shakeDekay) {
  originRotation = transform().worldRotationZ();
  shake_intensity = intensity;
  shake_decay = shakeDekay;
  isShake = true;
}

void ShakeCam::Update() {
  if (!isShake) return;
  if (shake_intensity <= 0) {
    isShake = false;
    transform().SetWorldRotationZ(originRotation);
    return;
  }
  // The jitter is added to the raw components of the rotation's quaternion and not normalised; in the
  // plane only its z and w matter, and the angle is read back from them.
  const float half = originRotation * std::numbers::pi_v<float> / 360;
  auto jitter = [this] { return engine::Random::Range(-shake_intensity, shake_intensity) * 0.1f; };
  const float z = std::sin(half) + jitter();
  const float w = std::cos(half) + jitter();
  transform().SetWorldRotationZ(std::atan2(z, w) * 360 / std::numbers::pi_v<float>);
  shake_intensity -= shake_decay * static_cast<float>(engine::Time::deltaTime());
}

}  // namespace tg
