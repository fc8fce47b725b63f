// The main menu's profile button: the player's avatar, and a letter badge while a reward pack waits for
// this device. It opens the profile window.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace tg {

class ProfileButton final : public engine::Component {
 public:
  engine::Image* avatar = nullptr;
  engine::GameObject* letterIcon = nullptr;

  // Hidden until the hub is set up.
  void Awake() override;
  void OpenProfile();
  void Refresh();

 private:
  void ShowUp();

  engine::Subscription setupDone_;
  engine::Subscription profileUpdated_;
};

// The button in the main menu's top-right corner.
void BuildProfileButton(engine::GameObject* canvas);

}  // namespace tg
