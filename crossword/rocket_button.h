// The rocket hint button: one "Rockets" item while the player has any, else the random-letter price in
// coins (half while the discount booster runs); a paid press sends a rocket to a random closed cell.
#pragma once

#include <functional>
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
class RocketRunner;

class RocketButton final : public engine::Component {
 public:
  engine::Ref<CrossController> crossController;
  engine::Ref<RocketRunner> rocketRunner;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> freeText;
  engine::Ref<engine::GameObject> priceBlock;
  engine::Ref<engine::GameObject> freeBlock;
  bool blocked = false;

  void OnPressedButton();
  void UpdatePrices(const std::string& item);
  int Price() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::Subscription> subs_;
};

// The two faces of a hint button: the price with a coin, or the free count. What both buttons show.
struct HintButtonFaces {
  engine::GameObject* priceBlock = nullptr;
  engine::Text* priceText = nullptr;
  engine::GameObject* freeBlock = nullptr;
  engine::Text* freeText = nullptr;
};
HintButtonFaces BuildHintButtonFaces(engine::GameObject* button);
// Shows the free face with the item's count while the wallet holds any, else the price face.
void ShowHintButtonFaces(engine::GameObject* button, const char* item, int price,
                         engine::GameObject* priceBlock, engine::Text* priceText,
                         engine::GameObject* freeBlock, engine::Text* freeText);
// Calls update(changed item) on the wallet's item changes and update(item) when the discount booster
// starts or ends, while the subscriptions live.
std::vector<engine::Subscription> SubscribeHintPrices(engine::Component* owner, const char* item,
                                                      std::function<void(const std::string&)> update);

// The faces and the component on the scene's rocket button, its click bound.
RocketButton* BuildRocketButton(engine::GameObject* button, CrossController* controller,
                                RocketRunner* runner);

}  // namespace tg
