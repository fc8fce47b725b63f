// Swaps scene objects while the input chooses a board cell: objToHide go, objToShow come, and back.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class CrossController;
class PlayerInput;

class OpenSpecificLetter final : public engine::Component {
 public:
  engine::Ref<PlayerInput> playerInput;
  engine::Ref<CrossController> crossController;
  std::vector<engine::Ref<engine::GameObject>> objToHide;
  std::vector<engine::Ref<engine::GameObject>> objToShow;
  bool active = false;

  void Awake() override;

 private:
  void Swap(bool choosing);

  engine::Subscription modeChanged_;
};

}  // namespace tg
