// Endless floating: position, rotation and scale swing sinusoidally about the values the object had when
// it was created. A random phase per object keeps several floating objects out of step.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tg {

class SimpleFloating : public engine::Component {
 public:
  bool animPos = true;
  engine::Vector3 posAmplitude{1, 1, 1};
  engine::Vector3 posSpeed{1, 1, 1};
  bool animRot = true;
  engine::Vector3 rotAmplitude{20, 20, 20};  // degrees
  engine::Vector3 rotSpeed{1, 1, 1};
  bool animScale = false;
  engine::Vector3 scaleAmplitude{0.1f, 0.1f, 0.1f};
  engine::Vector3 scaleSpeed{1, 1, 1};

  engine::Vector3 origPos;    // local position
  engine::Vector3 origRot;    // Euler angles; z is the world angle
  engine::Vector3 origScale;  // local scale
  float startAnimOffset = 0;  // phase, drawn from [0, 540] when created
  float time = 0;             // game seconds since the start (or the last Reset)

  void SetAnimOffset(float offset) { startAnimOffset = offset; }
  void Reset() { time = 0; }

  void Awake() override;
  void Update() override;
};

}  // namespace tg
