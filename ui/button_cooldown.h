// After each accepted click its button rests for `cooldownTime` real seconds, so a quick second press
// is not delivered, also while the game's time scale is 0.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace tg {

class ButtonCooldown : public engine::Component {
 public:
  float cooldownTime = 0.5f;
  engine::Button* btn = nullptr;  // the button on the same object
  bool cooldown = false;

  void Awake() override;
};

}  // namespace tg
