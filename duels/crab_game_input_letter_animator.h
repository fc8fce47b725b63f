// The duel's flight of a found word's typed letters into the player's points.
#pragma once

#include <functional>
#include <vector>

#include "core/i_input_letters_animator.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class CrabGameInputLetterAnimator final : public engine::Component, public IInputLettersAnimator {
 public:
  static constexpr double kFlyTime = 0.5;
  static constexpr double kStep = 0.05;
  engine::Ref<engine::GameObject> playerPointsCenter;

  void AnimateOnWordFound(std::vector<engine::GameObject*> letters,
                          std::function<void()> onComplete) override;
};

}  // namespace tg
