// Follows one wallet item while enabled.
#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace tg {

class WalletListener final : public engine::Component {
 public:
  std::string walletItem;
  std::function<void()> onWalletUpdate;

  void OnEnable() override;
  void OnDisable() override { subscription_.reset(); }

 private:
  engine::Subscription subscription_;
};

// Shows one wallet item as decimal digits while enabled.
class IntWalletListener final : public engine::Component {
 public:
  engine::Text* text = nullptr;
  std::string walletItem;
  engine::Event<> onUpdate;

  void OnEnable() override;
  void OnDisable() override { subscription_.reset(); }
  // Bound to the counter's button: the entity info window of the item.
  void ShowInfo();

 private:
  void Show();
  engine::Subscription subscription_;
};

}  // namespace tg
