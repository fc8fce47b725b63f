// The start overlay of the main menu: it fades down while the player watches the aquarium and comes
// back when touched; a touch while it is bright starts the game.
#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
}

namespace tg {

class StartButtonController final : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  float hideSpeed = 0.2f;
  float showSpeed = 0.5f;
  float minAlpha = 0.2f;
  double pauseBeforeHide = 3;  // seconds

  float alpha = 1;
  double timer = 0;
  bool show = false;

  // Bound to the overlay.
  void Press();
  void Unhide();

  void OnEnable() override;
  void Update() override;

 private:
  bool firstEnabled_ = true;
};

}  // namespace tg
