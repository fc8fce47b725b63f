// A pointer that bobs back and forth along `offsetVector` after every frame's updates.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tg {

class PointerAnimation : public engine::Component {
 public:
  engine::Vector3 initPos;
  bool animate = true;
  float freq = 10;
  float amp = 1;
  bool unscaledTime = false;
  engine::Vector3 offsetVector{1, 0, 0};

  void OnEnable() override;
  void LateUpdate() override;

 private:
  bool saved_ = false;
  float time_ = 0;
};

}  // namespace tg
