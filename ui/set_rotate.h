// Sets the z angle of a target from one number (bound to sliders and events of the scene).
#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace tg {

class SetRotate : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;

  void SetRotateAngleZ(float angle) {
    if (engine::GameObject* t = target.get()) t->transform().SetLocalRotationZ(angle);
  }
};

}  // namespace tg
