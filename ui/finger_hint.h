// The finger hint of the age gate: asked to show and hide, it shows nothing.
#pragma once

#include "engine/scene/component.h"

namespace tg {

class FingerHint : public engine::Component {
 public:
  void ShowHint(float /*delay*/) {}
  void HideHint() {}
};

}  // namespace tg
