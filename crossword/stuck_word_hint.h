// Nudges a player who finds no board word for a while: after timeToShowHint seconds of game time the
// rocket and target buttons pulse once and start sparkling, until a board word is found or a hint used.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class CrossController;
class UIParticles;

class StuckWordHint final : public engine::Component {
 public:
  engine::Ref<CrossController> crossController;
  engine::Ref<engine::GameObject> randomRocket;
  engine::Ref<engine::GameObject> targetRocket;
  engine::Ref<UIParticles> randomPS;
  engine::Ref<UIParticles> targetPS;
  float timer = 0;
  float timeToShowHint = 10;
  bool calcTime = false;

  // Bound to the hint buttons: stop the nudge and count again.
  void StopAndReset();
  void PressHintButton();

  void OnEnable() override;
  void Update() override;

 private:
  void ResetCountdown();
  void Stop();
  void ShowNudge();

  std::vector<engine::Subscription> levelSubs_;
  engine::Subscription wordFound_;
};

// Sparkles under both buttons and the component on `host`; the buttons' clicks restart the countdown.
StuckWordHint* BuildStuckWordHint(engine::GameObject* host, CrossController* controller,
                                  engine::GameObject* rocketButton, engine::GameObject* targetButton);

}  // namespace tg
