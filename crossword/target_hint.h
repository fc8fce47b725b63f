// The target hint button: paid like the rocket button ("Targets", else the chosen-cell price), it lets the
// player pick a closed cell, flags it and sends a rocket there. A cancelled choice gives the payment back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class CrossController;
class Letter;
class RocketRunner;

class TargetHint final : public engine::Component {
 public:
  engine::Ref<CrossController> crossController;
  engine::Ref<RocketRunner> rocketButton;  // the launcher
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> freeText;
  engine::Ref<engine::GameObject> priceBlock;
  engine::Ref<engine::GameObject> freeBlock;
  engine::Ref<engine::GameObject> flag;
  bool freeHint = false;

  void OnPressedButton();
  void UpdatePrices(const std::string& item);
  int Price() const;
  void OnChooseLetter(Letter* letter);
  void OnCancel();
  // A press is paid and the player has not picked a cell yet.
  bool pending() const { return !choice_.empty(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Detach() { choice_.clear(); }

  std::vector<engine::Subscription> subs_;
  std::vector<engine::Subscription> choice_;
  int paidCoins_ = 0;
};

// The faces, the flag (hidden, on `flagLayer`) and the component on the scene's target button.
TargetHint* BuildTargetHint(engine::GameObject* button, engine::GameObject* flagLayer,
                            CrossController* controller, RocketRunner* runner);

}  // namespace tg
