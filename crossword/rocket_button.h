// The rocket hint button: one "Rockets" item while the player has any, else the random-letter price in
// coins (half while the discount booster runs); a paid press sends a rocket to a random closed cell.
#pragma once

#include "crossword/hint_price_button.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace tg {

class CrossController;
class RocketRunner;

class RocketButton final : public HintPriceButton {
 public:
  RocketButton();

  engine::Ref<CrossController> crossController;
  engine::Ref<RocketRunner> rocketRunner;
  bool blocked = false;

  void OnPressedButton();
  int Price() const override;
};

// The faces and the component on the scene's rocket button, its click bound.
RocketButton* BuildRocketButton(engine::GameObject* button, CrossController* controller,
                                RocketRunner* runner);

}  // namespace tg
