// A pulsing trail behind an arrow: three pulses that grow and fade out.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
}

namespace tg {

class ArrowAnimation : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> whiteTrail;
  float time = 0.5f;  // seconds of one pulse
  float maxScale = 1.2f;

  // `onComplete` runs once, when the last pulse has faded.
  void Animate(std::function<void()> onComplete);
};

}  // namespace tg
