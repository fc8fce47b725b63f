// The cannon-bomb button of the pirate battle: a stored bomb, else bombPrice coins, pays for one shot of
// bombPower. After the win it takes no press (a press during the sinking would spend for nothing).
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class CannonBomb final : public engine::Component {
 public:
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> freeText;
  engine::Ref<engine::GameObject> priceBlock;
  engine::Ref<engine::GameObject> freeBlock;
  bool blocked = false;   // set by the battle at its win: presses are refused
  bool freeHint = false;  // true after a stored bomb, false after a bought one; read by nothing
  // A bomb has been paid for.
  engine::Event<> OnUseBomb;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPressedButton();
  // The stored count or the price, whichever pays now.
  void UpdatePrices();

 private:
  engine::Subscription walletChanged_;
};

}  // namespace tg
