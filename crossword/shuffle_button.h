// The shuffle button of the wheel.
#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tg {

class InputLetters;

class ShuffleButton final : public engine::Component {
 public:
  engine::Ref<InputLetters> inputLetters;

  // Button handler.
  void PressShuffleButton();
};

}  // namespace tg
