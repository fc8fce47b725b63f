// Plays a list of animations one after another on a skeleton renderer, each loopCount + 1 times, with a
// completion event per entry after its last pass. An infinityLoop entry loops for good and ends the list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "ui/skeleton_graphic.h"

namespace tg {

class SpineAnimationSequence : public engine::Component {
 public:
  struct SpineAnimationObject {
    std::string name;
    float timeScale = 1;
    int loopCount = 1;  // extra passes
    bool infinityLoop = false;
    std::shared_ptr<engine::Event<>> onComplete = std::make_shared<engine::Event<>>();
  };

  engine::Ref<SkeletonGraphic> spineGraphics;
  std::vector<SpineAnimationObject> animationSequence;

  void PlayAnimationSequence();

 private:
  engine::Routine Sequence();
};

}  // namespace tg
