// Flies the objects along an arc to a transform: the straight line plus a bulge of `height` world units
// at mid-flight, in the direction of `outVector`. The objects show at once and start from where they are
// when the list is handed over.
#pragma once

#include "ui/fly_to_transform.h"

namespace tg {

class FlyToTransformParabolic : public FlyToTransform {
 public:
  engine::Vector3 outVector{1, 1, 0};
  float height = 0;

  void SetTargetTransform(engine::RectTransform* t) override { target = t ? &t->gameObject() : nullptr; }

 protected:
  engine::Vector3 ArcOffset(float v) const override {
    float length = outVector.magnitude();
    // A zero direction gives no bulge rather than a division by zero.
    if (length <= 0) return engine::Vector3::zero();
    float bulge = 1 - (2 * v - 1) * (2 * v - 1);
    return outVector * (height * bulge / length);
  }
  bool StartsAtAnimate() const override { return true; }
};

}  // namespace tg
