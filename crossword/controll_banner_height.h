// Keeps the letter wheel clear of the ad banner: while a banner covers the bottom of the screen, the
// level's panel gives up that strip, so its bottom edge group (wheel, word row, side buttons) rises above
// it; the banner may come at any level start and go with a purchase, so it is followed every frame.
#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class ControllBannerHeight final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> generalPanel;
  // Canvas units from the bottom edge to the lowest point of the wheel in the unlifted layout.
  float wheelBottom = 0;

  void Start() override { Setup(); }
  void LateUpdate() override { Setup(); }
  void Setup();

  // How far the panel's bottom edge rises for a banner of that height (0: no banner).
  static float Lift(float bannerHeight, float wheelBottom);
  // The gap kept between the banner's top and the wheel.
  static constexpr float kGap = 16;

 private:
  float applied_ = 0;
};

}  // namespace tg
