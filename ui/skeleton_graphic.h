// A skeleton renderer: owns an animation state over skeleton data, advances it every frame by the game
// time times its own time scale, and draws the skeleton procedurally (a body and two limbs that swing
// with the current animation of track 0).
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "ui/skeleton_animation_state.h"

namespace tg {

class SkeletonGraphic : public engine::Component {
 public:
  float timeScale = 1;

  // The data must outlive the renderer (skeleton assets are static tables). A new state replaces the
  // old one with its handlers, so set the data before subscribing.
  void SetSkeletonData(const SkeletonData* data);
  SkeletonAnimationState& AnimationState() { return state_; }

  void Awake() override;
  void Update() override;

 private:
  void Pose();

  SkeletonAnimationState state_;
  engine::GameObject* body_ = nullptr;
  engine::GameObject* limbs_[2] = {nullptr, nullptr};
};

}  // namespace tg
