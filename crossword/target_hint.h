// The target hint button: paid like the rocket button ("Targets", else the chosen-cell price), it lets the
// player pick a closed cell, flags it and sends a rocket there. A cancelled choice gives the payment back.
#pragma once

#include <vector>

#include "crossword/hint_payment.h"
#include "crossword/hint_price_button.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace tg {

class CrossController;
class Letter;
class RocketRunner;

class TargetHint final : public HintPriceButton {
 public:
  TargetHint();

  engine::Ref<CrossController> crossController;
  engine::Ref<RocketRunner> rocketButton;  // the launcher
  engine::Ref<engine::GameObject> flag;

  void OnPressedButton();
  int Price() const override;
  void OnChooseLetter(Letter* letter);
  void OnCancel();
  // A press is paid and the player has not picked a cell yet.
  bool pending() const { return !choice_.empty(); }

 private:
  void Detach() { choice_.clear(); }

  std::vector<engine::Subscription> choice_;
  HintPaid paid_;
};

// The faces, the flag (hidden, on `flagLayer`) and the component on the scene's target button.
TargetHint* BuildTargetHint(engine::GameObject* button, engine::GameObject* flagLayer,
                            CrossController* controller, RocketRunner* runner);

}  // namespace tg
