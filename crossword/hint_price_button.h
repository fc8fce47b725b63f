// What the rocket and target buttons share: the two faces of a paid hint (the price with a coin, or the
// count of free items while the wallet holds any), kept current on wallet changes and while the
// discount booster starts and ends.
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

class HintPriceButton : public engine::Component {
 public:
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> freeText;
  engine::Ref<engine::GameObject> priceBlock;
  engine::Ref<engine::GameObject> freeBlock;

  // The coin price of a press now (half while the discount booster runs).
  virtual int Price() const = 0;
  // Refreshes the faces when `changed` is this button's wallet item.
  void UpdatePrices(const std::string& changed);

  // Builds both faces on the button and points the fields at them.
  void BuildFaces(engine::GameObject* button);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit HintPriceButton(const char* item) : item_(item) {}

 private:
  const char* item_;
  std::vector<engine::Subscription> subs_;
};

}  // namespace tg
