// The home button: back to the aquarium.
#pragma once

#include "engine/scene/component.h"

namespace tg {

class ILoader;

class HomeButton : public engine::Component {
 public:
  ILoader* loader = nullptr;  // none: the hub's

  void PressHomeButton();
};

}  // namespace tg
