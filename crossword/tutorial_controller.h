// Decides, once per scene, whether the first-level hand runs: at the first level start it sees, level 1
// turns the tutorial panel on and the hand then shows the word again and again, a few seconds after each
// showing has ended.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tg {

class CrossController;
class TutorHand;

class TutorialController final : public engine::Component {
 public:
  engine::Ref<CrossController> crossController;
  engine::Ref<TutorHand> tutorHand;
  float timeBetweenHintInSec = 3;  // from the end of one showing to the start of the next
  float timer = 0;
  bool active = false;  // a showing is due once the timer runs out

  // Bound in the scene; found words change nothing here.
  void OnWordFound(const std::string& /*word*/) {}

  void OnEnable() override;
  void Update() override;

 private:
  void OnLevelStart();

  engine::Subscription levelStart_;
  bool subscribed_ = false;
};

}  // namespace tg
