// Asks for confirmation when the player presses the device's back button; a yes reports the quit to
// analytics and ends the application. The first child is the confirmation, inactive until the back
// button is pressed.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class IAnalyticsController;

class QuitPanel final : public engine::Component {
 public:
  // Where the quit is reported; null: the hub's analytics.
  IAnalyticsController* analytics = nullptr;

  void Awake() override;
  void OnBackButton();
  void Yes();
  void No();

 private:
  engine::Subscription backButton_;
};

// The quit panel of a scene with its confirmation; the buttons also close the confirmation.
QuitPanel* BuildQuitPanel(engine::GameObject* parent);

}  // namespace tg
