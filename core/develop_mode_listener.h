// Shows the developer mode to a scene object: OnDevelopModeOn / OnDevelopModeOff run on every change,
// and at creation when checkOnStart is set.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class DevelopModeListener final : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override { subscription_.reset(); }

  bool checkOnStart = false;
  engine::Event<> OnDevelopModeOn;
  engine::Event<> OnDevelopModeOff;

 private:
  void Handle(bool on);
  engine::Subscription subscription_;
};

// Shows `target` while developer mode is on and hides it while it is off.
void ShowOnlyInDevelopMode(engine::GameObject& target);

}  // namespace tg
