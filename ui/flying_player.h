// Plays a fly effect: hands the children of `objectsRoot` to each animator in turn.
//
// Each Play runs its own routine on this component; it ends with the last animator's report, or when
// the player is disabled or destroyed (then neither onFinish nor OnComplete run).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class FlyingPlayer : public engine::Component {
 public:
  struct FlyingAnimator {
    float delayBeforeStart = 0;
    // Carries the IFly component.
    engine::Ref<engine::GameObject> animatorObject;
    std::shared_ptr<engine::Event<>> onComplete = std::make_shared<engine::Event<>>();
  };

  engine::Ref<engine::GameObject> objectsRoot;
  engine::Event<> onPreStart;
  std::vector<FlyingAnimator> flyingAnimators;
  engine::Event<> onFinish;
  // Called after onFinish.
  std::function<void()> OnComplete;

  void Play();
  // Set the amount of the first active generator on this object or below, without spawning; or set it
  // and spawn that many at once.
  void SetGenObjectsAmount(int amount);
  void GenObjects(int amount);

 private:
  engine::Routine Sequence();
};

}  // namespace tg
