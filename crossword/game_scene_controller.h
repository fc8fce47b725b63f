// Home and the device back button in the game scene: straight to the main menu during a level; after a
// win first the due no-ads offer, else an interstitial on the way out.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tg {

class GameSceneController final : public engine::Component {
 public:
  // False while a level is played, true once it is won.
  bool interstitialOnHomeButton = false;

  // Bound to the Home button; the device back button calls it too.
  void HomeButton();

  void Awake() override;

 private:
  engine::Subscription back_;
  engine::Subscription start_;
  engine::Subscription win_;
};

}  // namespace tg
