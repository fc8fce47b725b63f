// Plays one named animation on track 0 of a skeleton renderer and calls back once: on the first
// completion on track 0 after SetOnComplete, or on the first keyed event of a name after SetOnEvent.
//
// Copies share one state. The handlers live on the renderer's animation state and die with it; a
// renderer gone before the callback simply never calls it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "ui/skeleton_graphic.h"

namespace tg {

class SpineAnimation {
 public:
  SpineAnimation() = default;
  // Clears track 0 (an empty animation, no mix) without playing.
  SpineAnimation(SkeletonGraphic* animationState, std::string animationName, bool loop);

  SpineAnimation& Play(SkeletonGraphic* animationState, std::string animationName, bool loop);
  SpineAnimation& Play();
  SpineAnimation& SetOnComplete(std::function<void()> onComplete);
  SpineAnimation& SetOnEvent(std::string eventName, std::function<void()> onEvent);
  // The pending callbacks of this animation will not run.
  void SetTurnedOff();

  const std::string& animationName() const { return d_->animationName; }
  bool loop() const { return d_->loop; }
  bool turnedOff() const { return d_->turnedOff; }

 private:
  struct Data {
    engine::Ref<SkeletonGraphic> animationState;
    std::string animationName;
    bool loop = false;
    bool turnedOff = false;
    std::function<void()> onComplete;
  };
  std::shared_ptr<Data> d_ = std::make_shared<Data>();
};

}  // namespace tg
