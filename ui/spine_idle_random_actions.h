// Loops an idle animation and, after a random whole-second pause, plays a random action once, then idles
// again, for as long as the object lives. With no actions it only idles.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "ui/skeleton_graphic.h"
#include "ui/spine_animation.h"

namespace tg {

class SpineIdleRandomActions : public engine::Component {
 public:
  engine::Ref<SkeletonGraphic> skeletonGraphics;
  std::string idleAnimation;
  std::vector<std::string> actionAnimations;
  int minPauseTime = 3;
  int maxPauseTime = 6;  // exclusive

  void PlayIdle();
  void Animate();
  void ResetTween();

  void Start() override;
  void OnDestroy() override { ResetTween(); }

 private:
  SpineAnimation spineAnimation;
  int tweenId = 0;
};

}  // namespace tg
