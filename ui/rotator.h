// Spins its object about its own forward axis, `speed` degrees per second of game time.
#pragma once

#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

namespace tg {

class Rotator : public engine::Component {
 public:
  float speed = 1;

  void Update() override {
    transform().SetLocalRotationZ(transform().localRotationZ() +
                                  speed * static_cast<float>(engine::Time::deltaTime()));
  }
};

}  // namespace tg
