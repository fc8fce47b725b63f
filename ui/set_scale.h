// Sets the x scale of a target from one number (bound to sliders and events of the scene).
#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace tg {

class SetScale : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;

  void SetScaleX(float x) {
    if (engine::GameObject* t = target.get()) {
      engine::Vector3 s = t->transform().localScale();
      t->transform().SetLocalScale({x, s.y, s.z});
    }
  }
};

}  // namespace tg
