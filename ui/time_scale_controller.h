// Sets the game's time scale from a control of the scene.
#pragma once

#include "engine/core/engine.h"
#include "engine/scene/component.h"

namespace tg {

class TimeScaleController : public engine::Component {
 public:
  void SetTimeScale(float t) { engine::Time::SetTimeScale(t); }
};

}  // namespace tg
