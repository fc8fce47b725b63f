// One scale tween of an object, with a completion event; started by a button or an event of the scene.
#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace engine {
class GameObject;
}

namespace tg {

class ScaleTween : public engine::Component {
 public:
  engine::Ref<engine::GameObject> scaledObject;
  engine::Ease ease = engine::Ease::linear;
  float time = 1;
  engine::Vector3 finishScale;
  engine::Event<> onComplete;

  void Scale();
};

}  // namespace tg
