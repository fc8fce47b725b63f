// Shows the developer mode to a scene object: OnDevelopModeOn / OnDevelopModeOff run on every change,
// and at creation when checkOnStart is set.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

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

}  // namespace tg
