// The press animation of a button: down to 0.8 and back, restarted from the current scale on every press.
#pragma once

#include "engine/scene/component.h"

namespace tg {

class ButtonAnimation final : public engine::Component {
 public:
  int tweenId = 0;

  void Animate();
};

}  // namespace tg
